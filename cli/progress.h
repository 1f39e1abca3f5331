// A progress bar on stderr for long plots, shown only on a terminal.
#pragma once

#include <chrono>
#include <cstdint>

namespace persplot::cli {

class ProgressBar {
 public:
  // `enabled` false makes every call a no-op (stderr is not a terminal).
  ProgressBar(bool enabled, std::int64_t total);
  ~ProgressBar();
  void Update(std::int64_t done);
  // Clears the bar's line.
  void Finish();

 private:
  bool enabled_;
  bool shown_ = false;
  std::int64_t total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace persplot::cli
