/*
 * Draws one plot of a formula over a rectangular grid, straight into the image that draw holds.
 * Plocha reads the inputs, clears the picture, sets window, camera and light, compiles the formula
 * and hands over to WalkGrid, which evaluates four corners per cell, shades them and paints the
 * cell. The steps pass their results through fields of draw (VarX, VarY, Corner1 to Corner4,
 * FaceColor, Program), so their order matters. The host is given a chance to handle events after
 * each row, and a plot started there ends the older one.
 */
#include "app/plot_driver.h"

#include <algorithm>
#include <cstdint>

#include "app/read_parameters.h"
#include "app/shading.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_face.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"
#include "graph3d/draw3d_face.h"
#include "graph3d/draw3d_image.h"

namespace persplot {
namespace {

using graph3d::Point3;
using graph3d::TDraw3D;

// The surface point above (VarX, VarY); false, with the message shown, when
// the formula cannot be evaluated there.
bool EvaluateCorner(TDraw3D& draw, PlotHost& host, Point3& corner) {
  const double z = graph3d::EvaluateProgram(draw, draw.Program, draw.ErrorText);
  if (!draw.ErrorText.empty()) {
    host.ShowError(draw.ErrorText);
    return false;
  }
  corner = {draw.VarX, draw.VarY, z};
  return true;
}

// The four corners need not lie in one plane, so the cell is filled as two triangles that share
// the diagonal from Corner1 to Corner3. The edges are drawn after both fills, or the second
// triangle could cover them; the diagonal gets no line.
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

// The grid walk. VarX and VarY are stepped forward and back as the corners
// are visited, never recomputed from the cell's index, so their rounding
// accumulates exactly as the walk makes it.
PlotOutcome WalkGrid(TDraw3D& draw, const PlotInputs& inputs, PlotHost& host,
                     std::uint64_t run) {
  const DomainLimits& domain = inputs.domain;
  // A negative count is announced as 0, which matches the loops below: they do not run and the
  // walk counts as completed.
  host.BeginWalk(std::max(inputs.SegmY, 0), std::max(inputs.SegmX, 0));
  draw.VarY = domain.DomainY1;
  for (std::int32_t row = 0; row < inputs.SegmY; ++row) {
    draw.VarX = domain.DomainX1;
    for (std::int32_t cell = 0; cell < inputs.SegmX; ++cell) {
      // The corners go round the cell. With both steps 0.5 and a start at (0, 0) they are (0, 0),
      // (0.5, 0), (0.5, 0.5) and (0, 0.5).
      if (!EvaluateCorner(draw, host, draw.Corner1)) {
        return PlotOutcome::kFormulaError;
      }
      draw.VarX = draw.VarX + draw.StepX;
      if (!EvaluateCorner(draw, host, draw.Corner2)) {
        return PlotOutcome::kFormulaError;
      }
      draw.VarY = draw.VarY + draw.StepY;
      if (!EvaluateCorner(draw, host, draw.Corner3)) {
        return PlotOutcome::kFormulaError;
      }
      draw.VarX = draw.VarX - draw.StepX;
      if (!EvaluateCorner(draw, host, draw.Corner4)) {
        return PlotOutcome::kFormulaError;
      }
      // ShadeCell reads the corners from draw, so it has to wait until they are set; DrawCell then
      // takes the colour from FaceColor.
      draw.FaceColor = ShadeCell(draw);
      DrawCell(draw, host);
      host.CellDone();
      draw.VarY = draw.VarY - draw.StepY;
      draw.VarX = draw.VarX + draw.StepX;
    }
    draw.VarY = draw.VarY + draw.StepY;
    host.RepaintImage();
    host.ProcessPendingEvents();
    // A plot started in the event pass has taken over the picture, or the
    // program is ending: draw nothing more.
    if (draw.PlotRun != run || host.QuitRequested()) {
      return PlotOutcome::kInterrupted;
    }
  }
  return PlotOutcome::kCompleted;
}

}  // namespace

PlotOutcome Plocha(TDraw3D& draw, const EditFields& fields,
                   PlotHost& host) {
  // The number marks this plot as the newest. If run 7 is walking and an event starts run 8, the
  // older walk finds 8 instead of 7 and stops, since the newer plot has overwritten the fields of
  // draw they share.
  const std::uint64_t run = ++draw.PlotRun;
  const PlotInputs inputs = ReadParameters(fields, draw);
  const DomainLimits& domain = inputs.domain;
  host.ShowView();
  graph3d::ClearImage(draw, kBackgroundColor.red, kBackgroundColor.green,
                      kBackgroundColor.blue);
  host.RepaintImage();
  graph3d::SetWindow(draw, draw.WinX1, draw.WinX2, draw.WinY1, draw.WinY2);
  graph3d::SetupCamera(draw, draw.Eye, draw.ViewAlpha, draw.ViewBeta,
                       draw.ViewDistance);
  graph3d::SetupLight(draw.LightPos, draw.LightAlpha, draw.LightBeta,
                      draw.LightDistance);
  // The signed width of one cell: a domain from -2 to 2 in 4 segments gives a step of 1.
  draw.StepX = graph3d::CheckedDivide(domain.DomainX2 - domain.DomainX1,
                                      inputs.SegmX);
  draw.StepY = graph3d::CheckedDivide(domain.DomainY2 - domain.DomainY1,
                                      inputs.SegmY);

  graph3d::PostfixProgram compiled;
  graph3d::CompileExpression(inputs.formula, draw.ErrorText, compiled);
  // EvaluateCorner runs the program held in draw, so it must be in place before the walk.
  draw.Program = compiled;
  if (!draw.ErrorText.empty()) {
    host.ShowError(draw.ErrorText);
    return PlotOutcome::kFormulaError;
  }
  return WalkGrid(draw, inputs, host, run);
}

}  // namespace persplot
