// The plot driver against the plain walk: every corner evaluated alone
// where the walk stands, every face projected and drawn through DrawFace.
// On generated scenes (failing formulas, faulting projections, edges) the
// picture, the outcome, the message or fault and the plot state must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/classic/plot_driver.h"
#include "app/classic/shading.h"
#include "app/intake/read_parameters.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_face.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/fault.h"
#include "graph3d/geometry/camera.h"
#include "graph3d/geometry/projection.h"
#include "tests/support/pixels.h"
#include "tests/support/recording_host.h"

namespace persplot::testing {
namespace {

using graph3d::TDraw3D;

// The plot as one loop over the cells, corner after corner.
PlotOutcome PlainPlot(TDraw3D& draw, const EditFields& fields,
                      RecordingHost& host) {
  // Reading comes before the view is shown or the picture cleared, so a fault in the fields leaves
  // no repaint counted. The order of these steps matters because the repaints made before a fault
  // are compared.
  const PlotInputs inputs = ReadParameters(fields, draw);
  host.ShowView();
  graph3d::ClearImage(draw, 255, 255, 230);
  host.RepaintImage();
  graph3d::SetWindow(draw);
  graph3d::SetupCamera(draw);
  graph3d::SetupLight(draw.LightPos, draw.LightAlpha, draw.LightBeta,
                      draw.LightDistance);
  const DomainLimits& d = inputs.domain;
  // A segment count of 0 faults here, after the clear, so the repaint is already counted and the
  // picture is plain background.
  draw.StepX = graph3d::CheckedDivide(d.DomainX2 - d.DomainX1, inputs.SegmX);
  draw.StepY = graph3d::CheckedDivide(d.DomainY2 - d.DomainY1, inputs.SegmY);
  graph3d::CompileExpression(inputs.formula, draw.ErrorText, draw.Program);
  if (!draw.ErrorText.empty()) {
    host.ShowError(draw.ErrorText);
    return PlotOutcome::kFormulaError;
  }
  // Evaluates the formula at the current VarX and VarY and writes the corner only on success. On
  // an error the corner keeps its previous point, which matters because the corners left behind
  // are compared after the plot.
  const auto corner = [&](graph3d::Point3& p) {
    const double z = graph3d::EvaluateProgram(draw, draw.Program, draw.ErrorText);
    if (!draw.ErrorText.empty()) {
      host.ShowError(draw.ErrorText);
      return false;
    }
    p = {draw.VarX, draw.VarY, z};
    return true;
  };
  draw.VarY = d.DomainY1;
  for (int row = 0; row < inputs.SegmY; ++row) {
    draw.VarX = d.DomainX1;
    for (int cell = 0; cell < inputs.SegmX; ++cell) {
      // The corners go round the cell: with x = -2, y = 0 and both steps 1 they are (-2, 0), (-1,
      // 0), (-1, 1) and (-2, 1). An early return leaves VarX and VarY at the failing corner, where
      // the driver must stop too.
      if (!corner(draw.Corner1)) return PlotOutcome::kFormulaError;
      draw.VarX = draw.VarX + draw.StepX;
      if (!corner(draw.Corner2)) return PlotOutcome::kFormulaError;
      draw.VarY = draw.VarY + draw.StepY;
      if (!corner(draw.Corner3)) return PlotOutcome::kFormulaError;
      // Stepping back by subtraction may not restore the exact earlier x, since each operation
      // rounds. Computing x from the cell index could give other last bits, and the final VarX and
      // corners are compared exactly.
      draw.VarX = draw.VarX - draw.StepX;
      if (!corner(draw.Corner4)) return PlotOutcome::kFormulaError;
      draw.FaceColor = ShadeCell(draw);
      const graph3d::RgbColor c = draw.FaceColor;
      // The two triangles share the diagonal from Corner1 to Corner3 and the one colour computed
      // for the cell.
      graph3d::DrawFace(draw, draw.Corner1, draw.Corner2, draw.Corner3, c.red,
                        c.green, c.blue);
      graph3d::DrawFace(draw, draw.Corner3, draw.Corner4, draw.Corner1, c.red,
                        c.green, c.blue);
      // Asked once per cell, after its faces, so the edges lie over them and edgeQueries can be
      // compared between the walks.
      if (host.ShowEdges()) {
        graph3d::DrawEdge(draw, draw.Corner1, draw.Corner2, 0, 0, 0);
        graph3d::DrawEdge(draw, draw.Corner2, draw.Corner3, 0, 0, 0);
        graph3d::DrawEdge(draw, draw.Corner3, draw.Corner4, 0, 0, 0);
        graph3d::DrawEdge(draw, draw.Corner4, draw.Corner1, 0, 0, 0);
      }
      draw.VarY = draw.VarY - draw.StepY;
      draw.VarX = draw.VarX + draw.StepX;
    }
    draw.VarY = draw.VarY + draw.StepY;
    // Reached only when the whole row succeeded, so a row with a failing corner is not counted in
    // rowsDone.
    host.RowDone();
  }
  return PlotOutcome::kCompleted;
}

// The driver itself.
PlotOutcome Classic(TDraw3D& draw, const EditFields& fields,
                    RecordingHost& host) {
  return RunClassicPlot(draw, fields, host);
}

struct Result {
  // Keeps this value when the plot throws, so it means nothing unless fault is empty.
  PlotOutcome outcome = PlotOutcome::kCompleted;
  std::string fault;  // empty without one
  std::vector<std::string> errors;
  int repaints = 0;
  int rowsDone = 0;
  int edgeQueries = 0;
};

template <typename Plot>
Result PlotWith(Plot plot, TDraw3D& draw, const EditFields& fields, bool edges) {
  graph3d::SetupImage(draw, graph3d::kClassicPictureSize,
                      graph3d::kClassicPictureSize);
  RecordingHost host;
  host.edges = edges;
  Result result;
  // Only FloatingPointFault is an expected ending; other exceptions pass through to the test. The
  // host lives outside the try block so that its counts up to the fault can still be copied.
  try {
    result.outcome = plot(draw, fields, host);
  } catch (const graph3d::FloatingPointFault& fault) {
    result.fault = fault.what();
  }
  result.errors = host.errors;
  result.repaints = host.repaints;
  result.rowsDone = host.rowsDone;
  result.edgeQueries = host.edgeQueries;
  return result;
}

// Exact equality, since both walks must round alike; a NaN coordinate would fail even against
// another NaN.
void ExpectSamePoint(graph3d::Point3 a, graph3d::Point3 b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// Draws random plot inputs from one generator, so a scene depends on the draws before it. Adding
// or reordering draws changes the later scenes, and with them the counts of endings the test
// demands.
class Scenes {
 public:
  EditFields Next() {
    static const char* const kFormulas[] = {
        "-4*exp(-x^2-y^2)", "sin(x)*cos(y)", "ln(y+1)", "1/x", "x/y",
        "sqrt(1-x^2-y^2)", "x^y", "exp(300*x)", "10^(100*y)", "fa(x+2)",
        "tan(x*y)", "arcsin(x/2)", "x*y", "1", "x^2-y^2", "ln(x*y)",
        "1/(x-0.5)", "sqrt(x)+sqrt(y)", "2pi"};
    static const char* const kNumbers[] = {
        "-2", "2", "-1", "1", "0", "0.5", "-0.7", "3", "1e-3", "-2.75", "4"};
    static const char* const kAngles[] = {"20", "30", "0", "90", "120",
                                          "200", "-30", "45", "300", "180"};
    static const char* const kDistances[] = {"7", "2", "1", "50", "0.5",
                                             "3", "1e6"};
    EditFields f;
    f.EditRov = Pick(kFormulas);
    // The bounds are drawn independently, so the second may lie below the first, giving negative
    // steps, or equal it, giving steps of 0.
    f.EditBoundX1 = Pick(kNumbers);
    f.EditBoundX2 = Pick(kNumbers);
    f.EditBoundY1 = Pick(kNumbers);
    f.EditBoundY2 = Pick(kNumbers);
    // Now and then no cell at all, or the division fault of 0 segments.
    f.EditSegmX = std::to_string(Uniform(0, 20) == 0 ? -3 : Uniform(0, 45));
    // One draw in 21 gives -3; the others give 0 to 45, so 0 itself comes up about 2 percent of
    // the time.
    f.EditSegmY = std::to_string(Uniform(0, 20) == 0 ? -3 : Uniform(0, 45));
    f.EditAlfa = Pick(kAngles);
    f.EditBeta = Pick(kAngles);
    f.EditD = Pick(kDistances);
    f.EditAlfaLight = Pick(kAngles);
    f.EditBetaLight = Pick(kAngles);
    return f;
  }
  bool Coin() { return Uniform(0, 1) == 1; }

 private:
  template <std::size_t N>
  const char* Pick(const char* const (&items)[N]) {
    return items[Uniform(0, N - 1)];
  }
  int Uniform(int low, int high) {
    return std::uniform_int_distribution<>(low, high)(random_);
  }
  // The fixed seed repeats the sequence from run to run, but the standard leaves the algorithm of
  // uniform_int_distribution to the library, so another library may give other scenes.
  std::mt19937 random_{2026};
};

TEST(PlotWalkReference, SameAsThePlainWalkOnGeneratedScenes) {
  Scenes scenes;
  int completed = 0, messages = 0, faults = 0;
  for (int i = 0; i < 1500; ++i) {
    const EditFields fields = scenes.Next();
    const bool edges = scenes.Coin();
    SCOPED_TRACE(::testing::Message()
                 << "'" << fields.EditRov << "' x " << fields.EditBoundX1
                 << ".." << fields.EditBoundX2 << " y " << fields.EditBoundY1
                 << ".." << fields.EditBoundY2 << " segments "
                 << fields.EditSegmX << "x" << fields.EditSegmY << " eye "
                 << fields.EditAlfa << "/" << fields.EditBeta << "/"
                 << fields.EditD << " light " << fields.EditAlfaLight << "/"
                 << fields.EditBetaLight << (edges ? " edges" : ""));
    TDraw3D walked, plain;
    const Result a = PlotWith(Classic, walked, fields, edges);
    const Result b = PlotWith(PlainPlot, plain, fields, edges);
    ASSERT_EQ(a.fault, b.fault);
    ASSERT_EQ(a.errors, b.errors);
    if (a.fault.empty()) {
      ASSERT_EQ(a.outcome, b.outcome);
    }
    EXPECT_EQ(a.repaints, b.repaints);
    EXPECT_EQ(a.rowsDone, b.rowsDone);
    EXPECT_EQ(a.edgeQueries, b.edgeQueries);
    ASSERT_TRUE(graph3d::test::SamePixels(walked.Image, plain.Image));
    EXPECT_EQ(walked.VarX, plain.VarX);
    EXPECT_EQ(walked.VarY, plain.VarY);
    ExpectSamePoint(walked.Corner1, plain.Corner1);
    ExpectSamePoint(walked.Corner2, plain.Corner2);
    ExpectSamePoint(walked.Corner3, plain.Corner3);
    ExpectSamePoint(walked.Corner4, plain.Corner4);
    EXPECT_EQ(walked.FaceColor.red, plain.FaceColor.red);
    EXPECT_EQ(walked.FaceColor.green, plain.FaceColor.green);
    EXPECT_EQ(walked.FaceColor.blue, plain.FaceColor.blue);
    EXPECT_EQ(walked.ErrorText, plain.ErrorText);
    // Raises exactly one counter: a fault takes precedence, then a message, and only a scene with
    // neither counts as completed.
    ++(!a.fault.empty() ? faults : !a.errors.empty() ? messages : completed);
  }
  // The scenes reach every ending.
  EXPECT_GT(completed, 100);
  EXPECT_GT(messages, 100);
  EXPECT_GT(faults, 50);
}

// Rows of more cells than the driver prepares at once are walked cell by
// cell; the plot is the same.
TEST(PlotWalkReference, LongRowsAreTheSameToo) {
  // For x up to 1.99999 the second formula gives ln an argument of 0 or below, so it adds a
  // failing evaluation to the smooth first one.
  for (const char* formula : {"sin(x)*y", "ln(x-1.99999)"}) {
    SCOPED_TRACE(formula);
    EditFields fields;
    fields.EditRov = formula;
    fields.EditSegmX = "70000";
    fields.EditSegmY = "2";
    TDraw3D walked, plain;
    // Edges are on, so line drawing along the long rows is compared as well as the faces.
    const Result a = PlotWith(Classic, walked, fields, true);
    const Result b = PlotWith(PlainPlot, plain, fields, true);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.errors, b.errors);
    EXPECT_EQ(a.edgeQueries, b.edgeQueries);
    EXPECT_TRUE(graph3d::test::SamePixels(walked.Image, plain.Image));
    EXPECT_EQ(walked.VarX, plain.VarX);
    EXPECT_EQ(walked.VarY, plain.VarY);
  }
}

}  // namespace
}  // namespace persplot::testing
