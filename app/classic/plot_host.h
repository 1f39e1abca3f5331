// What the plot driver needs of its front end.
#pragma once

#include <cstdint>
#include <string>

namespace graph3d {
class CancelFlag;
}

namespace persplot {

class PlotHost {
 public:
  virtual ~PlotHost() = default;
  // Makes the view window visible (before the picture is cleared).
  virtual void ShowView() {}
  // The walk is about to draw `rows` grid rows of `cellsPerRow` cells each.
  virtual void BeginWalk(std::int32_t /*rows*/, std::int32_t /*cellsPerRow*/) {}
  // Shows the frame buffer now: once it is cleared and after every finished
  // grid row.
  virtual void RepaintImage() = 0;
  // One pass over the pending events, after every finished grid row. A new
  // plot may run inside it.
  virtual void ProcessPendingEvents() = 0;
  // Whether cell edges are drawn; asked anew for every cell.
  virtual bool ShowEdges() = 0;
  // One more cell is drawn; for progress that moves within a slow row.
  virtual void CellDone() {}
  // A formula-language message, shown modally with one OK button.
  virtual void ShowError(const std::string& message) = 0;
  // True once the user has asked to end the program: the walk stops.
  virtual bool QuitRequested() { return false; }
  // A flag another thread may set to abort the plot even inside one slow
  // evaluation: the plot then ends with graph3d::EvaluationCancelled. The
  // walk asks for it once; nullptr when the plot cannot be cancelled.
  virtual const graph3d::CancelFlag* Cancellation() { return nullptr; }
};

}  // namespace persplot
