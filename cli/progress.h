// The progress bar of a long render: cells drawn of all frames' cells, the
// time left, fitted to the terminal's width. The plot counts cells; the
// watcher thread draws.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "cli/status_line.h"

namespace persplot::cli {

class ProgressBar {
 public:
  // With `cellsPerFrame` 0 the bar counts frames instead of cells.
  ProgressBar(StatusLine& line, int frames, double cellsPerFrame);

  // The plot's thread: one more cell of the current frame drawn. Only this
  // thread writes the count, so a plain increment will do.
  void CellDone() {
    cellsInFrame_.store(cellsInFrame_.load(std::memory_order_relaxed) + 1,
                        std::memory_order_relaxed);
  }
  // The plot's thread: `framesDone` frames have ended, whether or not all
  // their cells were drawn.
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
  const double cellsPerFrame_;
  std::atomic<std::int64_t> cellsInFrame_{0};
  std::atomic<int> framesDone_{0};
  const std::chrono::steady_clock::time_point start_;
};

// The terminal's width in columns, from stderr (80 when unknown).
int TerminalColumns();

}  // namespace persplot::cli
