// The plot: reads the fields, sets up the view, compiles the formula and
// walks the grid, drawing each cell as two shaded triangles.
#pragma once

#include "app/edit_fields.h"
#include "app/plot_host.h"

namespace graph3d {
class TDraw3D;
}

namespace persplot {

enum class PlotOutcome {
  kCompleted,     // every cell drawn
  kFormulaError,  // a compile or evaluation message was shown
  kInterrupted,   // a newer plot ran in the event pass, or the user quit
};

// One whole plot, as the Start button runs it. Formula-language messages go
// to host.ShowError and end the plot; floating-point faults propagate as
// graph3d::FloatingPointFault, and a plot cancelled through
// host.Cancellation() ends with graph3d::EvaluationCancelled. A negative
// segment count draws no cell.
PlotOutcome Plocha(graph3d::TDraw3D& draw, const EditFields& fields,
                   PlotHost& host);

}  // namespace persplot
