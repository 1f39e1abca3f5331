// The progress bar of a long render: the work done of all frames' work (the
// classic plot's cells drawn, the modern lattice's points evaluated), the
// time left, fitted to the terminal's width. The plot counts; the watcher
// thread draws.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "cli/status_line.h"

namespace persplot::cli {

class ProgressBar {
 public:
  // Each frame is `unitsPerFrame` units of work, named by `unit`; with
  // `unitsPerFrame` 0 the bar counts frames instead.
  ProgressBar(StatusLine& line, int frames, double unitsPerFrame,
              const char* unit = "cells");

  // The plot's thread: one more unit of the current frame done. Only this
  // thread writes the count, so a plain increment will do.
  void UnitDone() {
    doneInFrame_.store(doneInFrame_.load(std::memory_order_relaxed) + 1,
                       std::memory_order_relaxed);
  }
  // The plot's thread: `done` units of the current frame are done.
  void SetDoneInFrame(std::int64_t done) {
    doneInFrame_.store(done, std::memory_order_relaxed);
  }
  // The plot's thread: `framesDone` frames have ended, whether or not all
  // their work was needed (a frame may reuse what the one before it made,
  // or end early).
  void FrameDone(int framesDone);

  // The watcher's thread: draws the bar once the render has run a while.
  void Tick();

  // The bar's text for `columns` columns (fewer parts when narrow); `unit`
  // names what `done` and `total` count.
  static std::string Text(int frame, int frames, double done, double total,
                          double secondsLeft, int columns,
                          const char* unit = "cells");

 private:
  StatusLine& line_;
  const int frames_;
  const double unitsPerFrame_;
  const char* const unit_;
  std::atomic<std::int64_t> doneInFrame_{0};
  std::atomic<int> framesDone_{0};
  const std::chrono::steady_clock::time_point start_;
};

// The terminal's width in columns, from stderr (80 when unknown).
int TerminalColumns();

}  // namespace persplot::cli
