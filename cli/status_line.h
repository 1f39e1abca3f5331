// Standard error while a render runs: whole message lines, and below them a
// progress bar that is redrawn in place and cleared before anything else is
// written. Safe to use from the plot and from the watcher thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace persplot::cli {

class StatusLine {
 public:
  // Prints `line` and a newline, clearing the bar first.
  void Print(const std::string& line);
  // Draws `bar` in place of the bar shown before (no newline).
  void ShowBar(const std::string& bar);
  void ClearBar();
  // Clears the bar and keeps stderr to itself until the program ends, so
  // that nothing is drawn over the cleared line.
  void ClearForExit();

 private:
  void ClearLocked();

  std::mutex mutex_;
  std::size_t barLength_ = 0;  // 0: no bar shown
};

}  // namespace persplot::cli
