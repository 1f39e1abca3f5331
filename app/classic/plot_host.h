// What the classic plot needs of its front end.
#pragma once

#include <cstdint>
#include <string>

namespace persplot {

class PlotHost {
 public:
  virtual ~PlotHost() = default;
  // Makes the view window visible (before the picture is cleared).
  virtual void ShowView() {}
  // Shows the frame buffer now: the picture has just been cleared.
  virtual void RepaintImage() = 0;
  // The walk is about to draw `rows` grid rows of `cellsPerRow` cells each.
  virtual void BeginWalk(std::int32_t /*rows*/, std::int32_t /*cellsPerRow*/) {}
  // Whether cell edges are drawn; asked anew for every cell.
  virtual bool ShowEdges() = 0;
  // One more cell is drawn; for progress that moves within a slow row.
  virtual void CellDone() {}
  // One more grid row is drawn: shows the frame buffer as it stands.
  virtual void RowDone() = 0;
  // A formula-language message, shown modally with one OK button.
  virtual void ShowError(const std::string& message) = 0;
};

}  // namespace persplot
