// The plot host of every front end without a screen: the command line, the
// benchmarks, the fuzzers and the tests that need a picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/classic/plot_host.h"

namespace persplot {

class HeadlessHost : public PlotHost {
 public:
  explicit HeadlessHost(bool edges = false) : edges_(edges) {}

  void RepaintImage() override {}
  void BeginWalk(std::int32_t rows, std::int32_t cellsPerRow) override;
  bool ShowEdges() override { return edges_; }
  void CellDone() override {
    if (onCellDone) onCellDone();
  }
  void RowDone() override;
  void ShowError(const std::string& message) override;

  // Called after every finished row with the rows done and the rows in all.
  std::function<void(std::int32_t done, std::int32_t total)> onRowDone;
  // Called after every drawn cell.
  std::function<void()> onCellDone;
  // Called with each formula message as it is shown.
  std::function<void(const std::string& message)> onError;

  // The formula messages shown so far, oldest first.
  const std::vector<std::string>& Messages() const { return messages_; }
  std::int32_t Rows() const { return rows_; }
  std::int32_t CellsPerRow() const { return cellsPerRow_; }

 private:
  bool edges_;
  std::int32_t rows_ = 0;
  std::int32_t cellsPerRow_ = 0;
  std::int32_t rowsDone_ = 0;
  std::vector<std::string> messages_;
};

}  // namespace persplot
