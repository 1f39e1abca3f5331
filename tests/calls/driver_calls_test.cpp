// Counts the plot driver's calls into the core. The calls are intercepted at
// link time (ld --wrap), so the driver runs unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/plot_driver.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/draw3d_face.h"
#include "tests/support/plot_fixture.h"

namespace {
struct Calls {
  int evaluations = 0;
  int faces = 0;
  std::vector<double> edgeRows;  // VarY of the cell at each DrawEdge
} calls;
}  // namespace

// The real functions and their wrappers, by their mangled names.
extern "C" {
double __real__ZN7graph3d15EvaluateProgramERKNS_16FormulaVariablesERKNS_14PostfixProgramERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const graph3d::FormulaVariables&, const graph3d::PostfixProgram&, std::string&);
double __wrap__ZN7graph3d15EvaluateProgramERKNS_16FormulaVariablesERKNS_14PostfixProgramERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const graph3d::FormulaVariables& vars, const graph3d::PostfixProgram& program,
    std::string& errorText) {
  ++calls.evaluations;
  return __real__ZN7graph3d15EvaluateProgramERKNS_16FormulaVariablesERKNS_14PostfixProgramERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
      vars, program, errorText);
}

void __real__ZN7graph3d8DrawFaceERNS_7TDraw3DENS_6Point3ES2_S2_hhh(
    graph3d::TDraw3D&, graph3d::Point3, graph3d::Point3, graph3d::Point3,
    std::uint8_t, std::uint8_t, std::uint8_t);
void __wrap__ZN7graph3d8DrawFaceERNS_7TDraw3DENS_6Point3ES2_S2_hhh(
    graph3d::TDraw3D& draw, graph3d::Point3 p1, graph3d::Point3 p2,
    graph3d::Point3 p3, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  ++calls.faces;
  __real__ZN7graph3d8DrawFaceERNS_7TDraw3DENS_6Point3ES2_S2_hhh(draw, p1, p2,
                                                                 p3, r, g, b);
}

void __real__ZN7graph3d8DrawEdgeERNS_7TDraw3DENS_6Point3ES2_hhh(
    graph3d::TDraw3D&, graph3d::Point3, graph3d::Point3, std::uint8_t,
    std::uint8_t, std::uint8_t);
void __wrap__ZN7graph3d8DrawEdgeERNS_7TDraw3DENS_6Point3ES2_hhh(
    graph3d::TDraw3D& draw, graph3d::Point3 p1, graph3d::Point3 p2,
    std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  calls.edgeRows.push_back(draw.Corner1.y);
  __real__ZN7graph3d8DrawEdgeERNS_7TDraw3DENS_6Point3ES2_hhh(draw, p1, p2, r,
                                                             g, b);
}
}

namespace persplot::testing {
namespace {

class DriverCallsTest : public PlotTest {
 protected:
  void SetUp() override { calls = Calls{}; }
};

TEST_F(DriverCallsTest, DefaultPlotEvaluatesFourTimesAndDrawsTwoFacesPerCell) {
  EXPECT_EQ(Plot(), PlotOutcome::kCompleted);
  EXPECT_EQ(calls.evaluations, 3600);
  EXPECT_EQ(calls.faces, 1800);
  EXPECT_TRUE(calls.edgeRows.empty());
}

TEST_F(DriverCallsTest, EachCellIsAnnouncedOnceItsFacesAreDrawn) {
  int announced = 0;
  bool inStep = true;  // both faces of every announced cell, none ahead
  host.onCellDone = [&] {
    ++announced;
    inStep = inStep && calls.faces == 2 * announced;
  };
  Plot();
  EXPECT_EQ(announced, 900);
  EXPECT_TRUE(inStep);
}

TEST_F(DriverCallsTest, ShowEdgesToggledInTheEventPassActsFromTheNextRow) {
  host.onEvents = [this](int row) { host.edges = row == 10; };
  Plot();
  // Row 11 only (0-based row 10), four edges for each of its 30 cells.
  ASSERT_EQ(calls.edgeRows.size(), 4u * 30);
  const double row10 = -2.0 + 10 * (4.0 / 30);
  for (double y : calls.edgeRows) EXPECT_NEAR(y, row10, 1e-12);
}

TEST_F(DriverCallsTest, CompileErrorEvaluatesNothing) {
  fields.EditRov = "2pi(";
  Plot();
  EXPECT_EQ(calls.evaluations, 0);
  EXPECT_EQ(calls.faces, 0);
}

}  // namespace
}  // namespace persplot::testing
