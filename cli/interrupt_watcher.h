// Ending a render cleanly on Ctrl+C (and SIGTERM, SIGHUP): the progress bar
// is cleared and a half-written file removed, then the program ends by the
// signal itself, so that the shell sees status 128 + the signal (130 for
// Ctrl+C) and a script around it stops as well.
#pragma once

#include <functional>
#include <thread>

namespace persplot::cli {

class InterruptWatcher {
 public:
  // Runs `onInterrupt` on a thread of its own when one of the signals
  // arrives (a signal that was ignored when the program started stays
  // ignored), and `onTick` there about every 0.1 s until then, if given.
  InterruptWatcher(std::function<void()> onTick,
                   std::function<void()> onInterrupt);
  // Restores the signals' earlier handling.
  ~InterruptWatcher();

  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

 private:
  void Watch();

  std::function<void()> onTick_;
  std::function<void()> onInterrupt_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::thread thread_;
};

}  // namespace persplot::cli
