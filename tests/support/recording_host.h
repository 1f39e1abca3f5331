// A plot host that records what the plot driver asks of its front end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/plot_host.h"

namespace persplot::testing {

class RecordingHost : public PlotHost {
 public:
  void ShowView() override { ++viewShown; }
  void BeginWalk(std::int32_t rows, std::int32_t cellsPerRow) override {
    walkRows = rows;
    walkCellsPerRow = cellsPerRow;
  }
  void RepaintImage() override { ++repaints; }
  void ProcessPendingEvents() override;
  bool ShowEdges() override {
    ++edgeQueries;
    return edges;
  }
  void CellDone() override {
    ++cellsDone;
    if (onCellDone) onCellDone();
  }
  void ShowError(const std::string& message) override {
    errors.push_back(message);
  }
  bool QuitRequested() override { return quit; }
  const graph3d::CancelFlag* Cancellation() override { return cancellation; }

  // Settings.
  bool edges = false;
  bool quit = false;
  const graph3d::CancelFlag* cancellation = nullptr;
  // Runs in the event pass after the given row (1-based); the row count is
  // passed in.
  std::function<void(int row)> onEvents;
  // Runs after each cell is announced as drawn.
  std::function<void()> onCellDone;

  // Records.
  int viewShown = 0;
  std::int32_t walkRows = -1;  // -1 until the walk is announced
  std::int32_t walkCellsPerRow = -1;
  int repaints = 0;  // the cleared picture, then one per finished row
  int eventPasses = 0;
  int edgeQueries = 0;
  int cellsDone = 0;
  std::vector<std::string> errors;
};

}  // namespace persplot::testing
