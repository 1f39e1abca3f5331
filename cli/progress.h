// A progress bar on stderr for long plots, shown only on a terminal.
#pragma once

#include <chrono>
#include <cstdint>

namespace persplot::cli {

class ProgressBar {
 public:
  // `enabled` false makes every call a no-op (stderr is not a terminal).
  explicit ProgressBar(bool enabled);
  ~ProgressBar();
  // `done` rows of `total` are finished.
  void Update(std::int64_t done, std::int64_t total);
  // Clears the bar's line.
  void Finish();

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace persplot::cli
