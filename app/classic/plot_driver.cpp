#include "app/classic/plot_driver.h"

#include <algorithm>
#include <cstdint>

#include "app/classic/grid_row.h"
#include "app/classic/shading.h"
#include "app/intake/read_parameters.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_face.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"

namespace persplot {
namespace {

using graph3d::Point3;
using graph3d::TDraw3D;

// The surface point above (VarX, VarY); false, with the message shown, when
// the formula cannot be evaluated there.
bool EvaluateCorner(TDraw3D& draw, PlotHost& host,
                    const graph3d::CancelFlag* cancel, Point3& corner) {
  const double z =
      graph3d::EvaluateProgram(draw, draw.Program, draw.ErrorText, cancel);
  if (!draw.ErrorText.empty()) {
    host.ShowError(draw.ErrorText);
    return false;
  }
  corner = {draw.VarX, draw.VarY, z};
  return true;
}

void DrawCell(TDraw3D& draw, PlotHost& host) {
  const graph3d::RgbColor c = draw.FaceColor;
  graph3d::DrawFace(draw, draw.Corner1, draw.Corner2, draw.Corner3, c.red,
                    c.green, c.blue);
  graph3d::DrawFace(draw, draw.Corner3, draw.Corner4, draw.Corner1, c.red,
                    c.green, c.blue);
  if (host.ShowEdges()) {
    const graph3d::RgbColor e = kEdgeColor;
    graph3d::DrawEdge(draw, draw.Corner1, draw.Corner2, e.red, e.green, e.blue);
    graph3d::DrawEdge(draw, draw.Corner2, draw.Corner3, e.red, e.green, e.blue);
    graph3d::DrawEdge(draw, draw.Corner3, draw.Corner4, e.red, e.green, e.blue);
    graph3d::DrawEdge(draw, draw.Corner4, draw.Corner1, e.red, e.green, e.blue);
  }
}

// One cell, corner by corner, from the walk's position at its first corner.
// VarX and VarY are stepped forward and back as the corners are visited,
// never recomputed from the cell's index, so their rounding accumulates
// exactly as the walk makes it. False when a message ended the plot.
bool WalkCell(TDraw3D& draw, PlotHost& host,
              const graph3d::CancelFlag* cancel) {
  if (!EvaluateCorner(draw, host, cancel, draw.Corner1)) return false;
  draw.VarX = draw.VarX + draw.StepX;
  if (!EvaluateCorner(draw, host, cancel, draw.Corner2)) return false;
  draw.VarY = draw.VarY + draw.StepY;
  if (!EvaluateCorner(draw, host, cancel, draw.Corner3)) return false;
  draw.VarX = draw.VarX - draw.StepX;
  if (!EvaluateCorner(draw, host, cancel, draw.Corner4)) return false;
  draw.FaceColor = ShadeCell(draw);
  DrawCell(draw, host);
  host.CellDone();
  draw.VarY = draw.VarY - draw.StepY;
  draw.VarX = draw.VarX + draw.StepX;
  return true;
}

// A cell whose corners all have a value and a pixel, drawn from them: what
// WalkCell does, without evaluating or projecting anything again.
void DrawPreparedCell(TDraw3D& draw, PlotHost& host, const RowPoint* p[4]) {
  draw.Corner1 = p[0]->point;
  draw.Corner2 = p[1]->point;
  draw.Corner3 = p[2]->point;
  draw.Corner4 = p[3]->point;
  draw.VarX = draw.Corner4.x;  // where WalkCell stands while drawing
  draw.VarY = draw.Corner4.y;
  draw.FaceColor = ShadeCell(draw);
  const graph3d::RgbColor c = draw.FaceColor;
  graph3d::FillTriangle(draw.Image, p[0]->pixel, p[1]->pixel, p[2]->pixel,
                        c.red, c.green, c.blue);
  graph3d::FillTriangle(draw.Image, p[2]->pixel, p[3]->pixel, p[0]->pixel,
                        c.red, c.green, c.blue);
  if (host.ShowEdges()) {
    const graph3d::RgbColor e = kEdgeColor;
    for (int k = 0; k < 4; ++k) {
      graph3d::DrawLine(draw.Image, p[k]->pixel, p[(k + 1) % 4]->pixel, e.red,
                        e.green, e.blue);
    }
  }
  host.CellDone();
}

// Rows longer than this are walked cell by cell: a row's corners are held
// in memory at once.
constexpr std::int32_t kLongestPreparedRow = 1 << 16;

// The grid walk, a row at a time: the row's corners laid out, then
// evaluated in batches, each cell drawn in walk order as soon as its
// corners are. The first cell with a corner that has no value or no pixel
// is walked corner by corner instead, so that the message or fault comes
// exactly where the walk meets it, after the cells before it are drawn.
PlotOutcome WalkGrid(TDraw3D& draw, const PlotInputs& inputs, PlotHost& host,
                     const graph3d::CancelFlag* cancel) {
  const DomainLimits& domain = inputs.domain;
  host.BeginWalk(std::max(inputs.SegmY, 0), std::max(inputs.SegmX, 0));
  const bool prepared = inputs.SegmX > 0 && inputs.SegmX <= kLongestPreparedRow;
  GridRow gridRow(draw.Program);
  draw.VarY = domain.DomainY1;
  for (std::int32_t row = 0; row < inputs.SegmY; ++row) {
    draw.VarX = domain.DomainX1;
    if (prepared) {
      gridRow.Layout(draw.VarX, draw.VarY, draw.StepX, draw.StepY,
                     inputs.SegmX);
    }
    for (std::int32_t cell = 0; cell < inputs.SegmX; ++cell) {
      if (prepared) {
        while (cell >= gridRow.ReadyCells()) gridRow.EvaluateMore(draw, cancel);
        const RowPoint* corners[4];
        bool evaluated = true;
        bool projected = true;
        for (int k = 0; k < 4; ++k) {
          corners[k] = &gridRow.Corner(cell, k);
          // The walk evaluates all four corners before it projects any.
          const graph3d::Outcome outcome = corners[k]->outcome;
          if (evaluated && outcome == graph3d::Outcome::kCancelled) {
            throw graph3d::EvaluationCancelled();
          }
          evaluated = evaluated && outcome == graph3d::Outcome::kValue;
          projected = projected && corners[k]->projected;
        }
        if (evaluated && projected) {
          DrawPreparedCell(draw, host, corners);
          continue;
        }
        draw.VarX = corners[0]->point.x;
        draw.VarY = corners[0]->point.y;
      }
      if (!WalkCell(draw, host, cancel)) return PlotOutcome::kFormulaError;
    }
    if (prepared) {
      draw.VarX = gridRow.EndX();
      draw.VarY = gridRow.EndY();
      gridRow.Advance();
    }
    draw.VarY = draw.VarY + draw.StepY;
    host.RowDone();
    // Batches see the flag before every step; a row walked cell by cell
    // sees it only inside a power, and here.
    if (graph3d::IsCancelled(cancel)) throw graph3d::EvaluationCancelled();
  }
  return PlotOutcome::kCompleted;
}

}  // namespace

PlotOutcome RunClassicPlot(TDraw3D& draw, const EditFields& fields,
                           PlotHost& host, const graph3d::CancelFlag* cancel) {
  const PlotInputs inputs = ReadParameters(fields, draw);
  const DomainLimits& domain = inputs.domain;
  host.ShowView();
  graph3d::ClearImage(draw, kBackgroundColor.red, kBackgroundColor.green,
                      kBackgroundColor.blue);
  host.RepaintImage();
  graph3d::SetWindow(draw);
  graph3d::SetupCamera(draw);
  graph3d::SetupLight(draw.LightPos, draw.LightAlpha, draw.LightBeta,
                      draw.LightDistance);
  draw.StepX = graph3d::CheckedDivide(domain.DomainX2 - domain.DomainX1,
                                      inputs.SegmX);
  draw.StepY = graph3d::CheckedDivide(domain.DomainY2 - domain.DomainY1,
                                      inputs.SegmY);

  graph3d::PostfixProgram compiled;
  graph3d::CompileExpression(inputs.formula, draw.ErrorText, compiled);
  draw.Program = compiled;
  if (!draw.ErrorText.empty()) {
    host.ShowError(draw.ErrorText);
    return PlotOutcome::kFormulaError;
  }
  return WalkGrid(draw, inputs, host, cancel);
}

}  // namespace persplot
