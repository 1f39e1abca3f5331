// A plot host that records what the plot driver asks of its front end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/classic/plot_host.h"

namespace persplot::testing {

class RecordingHost : public PlotHost {
 public:
  void ShowView() override { ++viewShown; }
  void BeginWalk(std::int32_t rows, std::int32_t cellsPerRow) override {
    walkRows = rows;
    walkCellsPerRow = cellsPerRow;
  }
  void RepaintImage() override { ++repaints; }
  void RowDone() override;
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

  // Settings.
  bool edges = false;
  // Runs after each finished row, with the rows finished so far.
  std::function<void(int row)> onRowDone;
  // Runs after each cell is announced as drawn.
  std::function<void()> onCellDone;

  // Records.
  int viewShown = 0;
  std::int32_t walkRows = -1;  // -1 until the walk is announced
  std::int32_t walkCellsPerRow = -1;
  int repaints = 0;  // the cleared picture
  int rowsDone = 0;
  int edgeQueries = 0;
  int cellsDone = 0;
  std::vector<std::string> errors;
};

}  // namespace persplot::testing
