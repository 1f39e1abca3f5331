// The modern surface: one evaluation per lattice point, coordinates from
// the index, undefined points kept as holes, the same heights on any number
// of threads.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdint>
#include <optional>
#include <string>

#include "graph3d/expr/compiler.h"
#include "graph3d/painter.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/surface_evaluation.h"
#include "graph3d/view.h"

namespace graph3d {
namespace {

// Checks how a compiled formula is evaluated over a rectangular lattice: the heights and their
// extremes, the record of undefined points, the progress reports and cancellation. Formula text
// goes through Compiled into a PostfixProgram, EvaluateSurface runs that over a Lattice, and the
// resulting Surface is read back point by point or handed to PaintSurface. Compiled reports a
// compile error as a non-fatal failure and still returns the program, so the calling test runs on.
// An axis of n segments has n + 1 points, so point loops run to n inclusive and cell loops stop
// before it.
PostfixProgram Compiled(const std::string& formula) {
  PostfixProgram program;
  std::string error;
  CompileExpression(formula, error, program);
  EXPECT_EQ(error, "");
  return program;
}

TEST(LatticeTest, CoordinatesComeFromTheIndexAndEndExactly) {
  const Lattice lattice{-2, 2, 0.1, 0.7, 30, 7};
  EXPECT_EQ(lattice.X(0), -2.0);
  EXPECT_EQ(lattice.X(30), 2.0);
  EXPECT_EQ(lattice.Y(7), 0.7);
  // Compared exactly, so the order of operations matters: multiply by the index, then divide by
  // the segment count. Adding up a rounded step would drift from this value.
  EXPECT_EQ(lattice.X(15), -2.0 + 15 * 4.0 / 30);
  EXPECT_EQ(lattice.Y(3), 0.1 + 3 * (0.7 - 0.1) / 7);
  EXPECT_EQ(lattice.PointCount(), 31u * 8u);
}

// The steps are 0.5 in x and 1 in y, exact in binary, so exact comparison is fair. The extremes
// lie at opposite corners: -1 * 10 - 2 = -12 and 3 * 10 + 2 = 32.
TEST(SurfaceTest, EvaluatesEveryPointOnceAtItsCoordinates) {
  const Lattice lattice{-1, 3, -2, 2, 8, 4};
  const Surface surface = EvaluateSurface(Compiled("x*10+y"), lattice);
  for (std::int32_t j = 0; j <= 4; ++j) {
    for (std::int32_t i = 0; i <= 8; ++i) {
      EXPECT_EQ(surface.Height(i, j), lattice.X(i) * 10 + lattice.Y(j));
    }
  }
  EXPECT_EQ(surface.Undefined().count, 0);
  EXPECT_EQ(surface.LowestHeight(), -12.0);
  EXPECT_EQ(surface.HighestHeight(), 32.0);
}

// One formula and what its holes must report. The count is in lattice points, and a surface
// without holes has an empty message and no fault.
struct HoleCase {
  const char* formula;
  Lattice lattice;
  std::int64_t undefined;
  const char* firstMessage;
  bool firstIsFault;
};

class SurfaceHoleTest : public ::testing::TestWithParam<HoleCase> {};

TEST_P(SurfaceHoleTest, UndefinedPointsAreCountedAndTheFirstNamed) {
  const HoleCase& c = GetParam();
  const Surface surface = EvaluateSurface(Compiled(c.formula), c.lattice);
  EXPECT_EQ(surface.Undefined().count, c.undefined);
  EXPECT_EQ(surface.Undefined().firstMessage, c.firstMessage);
  EXPECT_EQ(surface.Undefined().firstIsFault, c.firstIsFault);
}

// Counts are columns hit times rows. In the exp case x = -0.5 and -1 underflow towards 0 and must
// stay defined, so only two of the five columns count. The text 2pi passes Compiled without an
// error, yet leaves all 5 * 2 points undefined.
INSTANTIATE_TEST_SUITE_P(
    Formulas, SurfaceHoleTest,
    ::testing::Values(
        // x = 0 is on the lattice: the middle column of 41 points.
        HoleCase{"1/x", {-2, 2, -2, 2, 40, 40}, 41, "Dělení nulou", false},
        // x = -2, -1 and 0 in each of the three rows.
        HoleCase{"ln(x)", {-2, 2, -2, 2, 4, 2}, 3 * 3, "Nepřípustný argument logaritmu", false},
        // x = 0.5 and 1 overflow; a fault is a hole too.
        HoleCase{"exp(2000*x)", {-1, 1, 0, 1, 4, 1}, 2 * 2, "Floating point overflow", true},
        HoleCase{"x", {-1, 1, 0, 1, 4, 1}, 0, "", false},
        HoleCase{"2pi", {-1, 1, 0, 1, 4, 1}, 10, "Chybný výraz", false}));

TEST(SurfaceTest, DomeHasTheRightHolesAndARaggedRim) {
  const Lattice lattice{-2, 2, -2, 2, 30, 30};
  const Surface surface = EvaluateSurface(Compiled("sqrt(1-x^2-y^2)"), lattice);
  // Counted anew: the same sum in the same order as the formula.
  std::int64_t outside = 0;
  for (std::int32_t j = 0; j <= 30; ++j) {
    for (std::int32_t i = 0; i <= 30; ++i) {
      const double x = lattice.X(i), y = lattice.Y(j);
      const bool defined = 1 - x * x - y * y >= 0;
      outside += defined ? 0 : 1;
      EXPECT_EQ(surface.Defined(i, j), defined) << i << "," << j;
    }
  }
  EXPECT_EQ(surface.Undefined().count, outside);
  EXPECT_EQ(surface.Undefined().firstMessage, "Záporný argument odmocniny");

  // Only the cells with four defined corners reach the shader (with their
  // edges drawn, none is skipped for falling between pixels).
  int painted = 0, whole = 0;
  for (std::int32_t j = 0; j < 30; ++j) {
    for (std::int32_t i = 0; i < 30; ++i) {
      // A cell takes its corners from the next column and row too, so one undefined corner is
      // enough to leave it out of the count.
      whole += surface.Defined(i, j) && surface.Defined(i + 1, j) &&
               surface.Defined(i + 1, j + 1) && surface.Defined(i, j + 1);
    }
  }
  FrameBuffer picture;
  picture.Resize(100, 100);
  RasterCanvas canvas(picture);
  PaintSurface(surface, View(20, 30, 7, {-2, 2, -2, 2}, 100, 100),
               [&](const CellCorners&) -> std::optional<RgbColor> {
                 ++painted;
                 return RgbColor{};
               },
               {.edges = true}, canvas);
  EXPECT_EQ(painted, whole);
  EXPECT_GT(whole, 0);
}

// With 300 segments in x, column 150 falls exactly on x = 0, and wherever x and y differ in sign
// the logarithm is undefined too, so holes are spread through the rows the threads share.
TEST(SurfaceTest, SameHeightsOnAnyNumberOfThreads) {
  const Lattice lattice{-3, 3, -3, 3, 300, 301};
  const PostfixProgram program = Compiled("ln(x*y)+sqrt(abs(x))/y");
  const Surface single = EvaluateSurface(program, lattice, 1);
  for (unsigned threads : {2u, 3u, 7u, 0u}) {
    SCOPED_TRACE(threads);
    const Surface split = EvaluateSurface(program, lattice, threads);
    EXPECT_EQ(split.Undefined().count, single.Undefined().count);
    EXPECT_EQ(split.Undefined().firstMessage, single.Undefined().firstMessage);
    int differing = 0;
    for (std::int32_t j = 0; j <= 301; ++j) {
      for (std::int32_t i = 0; i <= 300; ++i) {
        // Bits are compared because == would find a NaN different from itself and would take -0
        // for 0.
        differing += std::bit_cast<std::uint64_t>(split.Height(i, j)) !=
                     std::bit_cast<std::uint64_t>(single.Height(i, j));
      }
    }
    EXPECT_EQ(differing, 0);
  }
  // Without any holes, the comparisons of count and first message above would prove nothing.
  EXPECT_GT(single.Undefined().count, 0);
}

TEST(SurfaceTest, ProgressCountsTheRowsDone) {
  const Lattice lattice{-1, 1, -1, 1, 40, 59};
  std::vector<std::int32_t> heard;
  // On one thread the reports must come once a row and in order, from 1 to 60 for 59 segments. The
  // null pointer stands where a cancel flag would go.
  EvaluateSurface(Compiled("x*y"), lattice, 1, nullptr,
                  [&](std::int32_t done, std::int32_t rows) {
                    EXPECT_EQ(rows, 60);
                    heard.push_back(done);
                  });
  ASSERT_EQ(heard.size(), 60u);
  for (std::size_t k = 0; k < heard.size(); ++k) {
    EXPECT_EQ(heard[k], static_cast<std::int32_t>(k) + 1);
  }
}

// Covers a flag set before the evaluation starts and one set while it is running.
TEST(SurfaceTest, ACancelledEvaluationEndsWithoutASurface) {
  CancelFlag cancel;
  cancel.Cancel();
  EXPECT_THROW(EvaluateSurface(Compiled("x*y"), {-1, 1, -1, 1, 200, 200}, 2,
                               &cancel),
               EvaluationCancelled);
  // Each evaluation here takes seconds; the flag set from another thread
  // ends them all.
  CancelFlag later;
  // Declared after the flag it sets, so it is destroyed first, and its destructor joins the thread
  // while the flag still exists.
  std::jthread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    later.Cancel();
  });
  // The base is the next double above 1, so even this huge power is only about 1.0000005 and
  // cannot overflow into a hole. The test needs the work to outlast the 50 ms delay; an evaluation
  // that finished sooner would throw nothing.
  EXPECT_THROW(EvaluateSurface(Compiled("1.0000000000000002^2147483647+x"),
                               {-1, 1, -1, 1, 4, 4}, 2, &later),
               EvaluationCancelled);
}

}  // namespace
}  // namespace graph3d
