// The classic plot: reads the fields, sets up the view, compiles the formula
// and walks the grid, drawing each cell as two shaded triangles.
#pragma once

#include "app/classic/plot_host.h"
#include "app/intake/edit_fields.h"
#include "graph3d/expr/cancel_flag.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

enum class PlotOutcome {
  kCompleted,     // every cell drawn
  kFormulaError,  // a compile or evaluation message was shown
};

// One whole plot, as the Start button runs it. Formula-language messages go
// to host.ShowError and end the plot; floating-point faults propagate as
// graph3d::FloatingPointFault. A set `cancel` flag (set from any thread)
// ends the plot, even inside one slow evaluation, with
// graph3d::EvaluationCancelled. A negative segment count draws no cell.
PlotOutcome RunClassicPlot(graph3d::TDraw3D& draw, const EditFields& fields,
                           PlotHost& host,
                           const graph3d::CancelFlag* cancel = nullptr);

}  // namespace persplot
