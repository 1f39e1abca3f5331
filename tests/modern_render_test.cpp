// The modern picture as the front ends ask for it: fields that cannot make
// a picture, any size, the fitted window and smoothed edges.
#include "app/modern/modern_picture.h"
#include "app/modern/window_fit.h"
#include "app/modern/modern_view.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "app/intake/modern_fields.h"
#include "tests/support/pixels.h"

namespace persplot {
namespace {

using graph3d::test::PixelsOtherThan;

// One row of the table: the text goes into a single field and all other fields keep their
// defaults, so the result hangs on that text alone. The pointer to member lets one test body serve
// every field, as it both selects the string to overwrite and is what the reported problem's field
// is compared with.
struct ProblemCase {
  std::string EditFields::*field;
  const char* text;
  const char* message;  // empty: the fields make a picture
};

class ModernFieldsTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ModernFieldsTest, NamesTheFieldThatCannotMakeAPicture) {
  const ProblemCase& c = GetParam();
  EditFields fields;
  fields.*c.field = c.text;
  ModernScene scene;
  FieldProblem problem;
  const bool read = ReadModernFields(fields, scene, problem);
  // A row with an empty message expects the read to succeed, which also requires the remaining
  // default fields to be acceptable together. The problem is looked at only after a failed read.
  EXPECT_EQ(read, std::string(c.message).empty());
  if (!read) {
    EXPECT_TRUE(problem.field == c.field);
    EXPECT_EQ(problem.message, c.message);
  }
}

// Rows come in pairs about the limits, which are inclusive: 1 and 4000 segments pass, 0 and 4001
// do not. The rows for equal limits lean on the defaults of the partner field: "-3.5" clashes
// because X1 starts at -3.5, so changing that default breaks the row. 1e39 fits a double but
// exceeds 2^127, about 1.7e38, while 1e400 is beyond any double, hence the two different messages.
INSTANTIATE_TEST_SUITE_P(
    Fields, ModernFieldsTest,
    ::testing::Values(
        ProblemCase{&EditFields::EditSegmX, "0", "must be a whole number from 1 to 4000"},
        ProblemCase{&EditFields::EditSegmY, "2.5", "must be a whole number from 1 to 4000"},
        ProblemCase{&EditFields::EditSegmY, "-3", "must be a whole number from 1 to 4000"},
        ProblemCase{&EditFields::EditSegmX, "4001", "must be a whole number from 1 to 4000"},
        ProblemCase{&EditFields::EditSegmX, "4000", ""},
        ProblemCase{&EditFields::EditSegmX, "1", ""},
        // Read the panel's way: '3.5x' is 35.
        ProblemCase{&EditFields::EditSegmX, "3.5x", ""},
        ProblemCase{&EditFields::EditX2, "-3.5", "must differ from the other window limit"},
        ProblemCase{&EditFields::EditY2, "-4", "must differ from the other window limit"},
        ProblemCase{&EditFields::EditBoundX2, "-2", "must differ from the other domain limit"},
        ProblemCase{&EditFields::EditBoundY2, "-2", "must differ from the other domain limit"},
        ProblemCase{&EditFields::EditD, "0", "must be greater than 0"},
        ProblemCase{&EditFields::EditD, "-7", "must be greater than 0"},
        ProblemCase{&EditFields::EditBeta, "90.5", "must be from -90 to 90"},
        ProblemCase{&EditFields::EditBeta, "-91", "must be from -90 to 90"},
        ProblemCase{&EditFields::EditBeta, "-90", ""},
        ProblemCase{&EditFields::EditBeta, "0", ""},
        ProblemCase{&EditFields::EditAlfa, "0", ""},
        ProblemCase{&EditFields::EditAlfa, "-720", ""},
        ProblemCase{&EditFields::EditX1, "1e39", "must be less than 2^127 in magnitude"},
        ProblemCase{&EditFields::EditAlfa, "1e400", "is too large a number"}));

// Exact comparison is sound here because the defaults checked, such as -3.5 and 2.25, have finite
// binary fractions and survive rounding unchanged.
TEST(ModernFieldsTest, ReadsTheNumbersThePanelReads) {
  EditFields fields;
  ModernScene scene;
  FieldProblem problem;
  ASSERT_TRUE(ReadModernFields(fields, scene, problem));
  EXPECT_EQ(scene.formula, "-4*exp(-x^2-y^2)");
  EXPECT_EQ(scene.lattice.segmentsX, 30);
  EXPECT_EQ(scene.lattice.x1, -2.0);
  EXPECT_EQ(scene.lattice.y2, 2.0);
  EXPECT_EQ(scene.window.X1, -3.5);
  EXPECT_EQ(scene.window.Y2, 2.25);
  EXPECT_EQ(scene.camera.alpha, 20.0);
  EXPECT_EQ(scene.camera.distance, 7.0);
  EXPECT_EQ(scene.camera.lightAlpha, 60.0);
  // The window and domain pass the panel's 40-bit format.
  fields.EditBoundY2 = "0.1";
  ASSERT_TRUE(ReadModernFields(fields, scene, problem));
  // 0.1 has no finite binary form. With 40 significant bits its step is 2^-43: 0.1 * 2^43 is
  // 879609302220.8, which rounds to 879609302221, and dividing back gives a value about 2.27e-14
  // too large.
  EXPECT_EQ(scene.lattice.y2, 0.10000000000002274);
}

// GoogleTest makes a new fixture for each test, so every test starts from the default fields and
// its own surface.
class ModernPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so no test paints from a
    // half-read scene.
    ASSERT_TRUE(ReadModernFields(fields_, scene_, problem_));
    std::string message;
    surface_ = *BuildSurface(scene_.formula, scene_.lattice, message);
  }
  EditFields fields_;
  ModernScene scene_;
  FieldProblem problem_;
  graph3d::Surface surface_;
};

TEST_F(ModernPictureTest, AnySizeFromOnePixelUp) {
  for (const auto& [width, height] :
       {std::pair{1, 1}, {1, 500}, {500, 1}, {4000, 3000}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const graph3d::FrameBuffer picture = PaintModernPicture(
        surface_, scene_.camera, scene_.window, {width, height}, {});
    EXPECT_EQ(picture.Width(), width);
    EXPECT_EQ(picture.Height(), height);
  }
}

TEST_F(ModernPictureTest, FitShowsEveryDefinedPointAndKeepsProportions) {
  for (const auto& [alpha, beta, width, height] :
       {std::tuple{20.0, 30.0, 500, 500}, {250.0, 10.0, 800, 300},
        {-45.0, -60.0, 200, 600}, {0.0, 90.0, 333, 333}}) {
    SCOPED_TRACE(testing::Message() << alpha << " " << beta);
    ModernCamera camera = scene_.camera;
    camera.alpha = alpha;
    camera.beta = beta;
    // The shapes are square, wide and tall, and the cameras look from above, from below and
    // straight down, so either axis may be the one that limits the fit.
    const graph3d::PictureWindow fitted =
        FitWindow(surface_, camera, scene_.window, {width, height});
    // As many pixels a unit across as up.
    EXPECT_NEAR((fitted.X2 - fitted.X1) / width, (fitted.Y2 - fitted.Y1) / height,
                1e-12);
    const graph3d::View view = MakeView(camera, fitted, {width, height});
    // The bounds start inside out, so that points within the picture pull them in from both sides.
    double left = width, right = 0, top = height, bottom = 0;
    // 30 segments have 31 lattice points a side, so both loops include 30; the number must follow
    // the default segment count.
    for (std::int32_t j = 0; j <= 30; ++j) {
      for (std::int32_t i = 0; i <= 30; ++i) {
        const graph3d::PicturePoint p =
            view.ToPicture(view.ToCamera(surface_.PointAt(i, j)));
        left = std::min(left, p.u);
        right = std::max(right, p.u);
        top = std::min(top, p.v);
        bottom = std::max(bottom, p.v);
      }
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(right, width);
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, height);
    // ... and fills it along one axis up to the margins.
    const bool fillsAcross = right - left > 0.89 * width;
    const bool fillsUp = bottom - top > 0.89 * height;
    // One axis is enough: with equal scales both ways, the other is filled only if the surface's
    // outline has the picture's proportions. For 500 pixels the threshold is 445.
    EXPECT_TRUE(fillsAcross || fillsUp);
  }
}

TEST_F(ModernPictureTest, ACancelledPaintingEndsEarly) {
  graph3d::CancelFlag cancel;
  // The flag is set before painting starts, so the outcome does not depend on timing.
  cancel.Cancel();
  EXPECT_THROW(PaintModernPicture(surface_, scene_.camera, scene_.window,
                                  {100, 100}, {}, &cancel),
               graph3d::EvaluationCancelled);
}

TEST_F(ModernPictureTest, SupersamplingBlendsTheBordersOnly) {
  const PictureSize size{200, 200};
  const graph3d::FrameBuffer sharp =
      PaintModernPicture(surface_, scene_.camera, scene_.window, size, {});
  ModernLook look;
  // Only this setting differs between the two pictures, so each differing pixel comes from it.
  look.supersample = 4;
  const graph3d::FrameBuffer smooth =
      PaintModernPicture(surface_, scene_.camera, scene_.window, size, look);
  // The same picture but for pixels on borders between colours, which
  // take colours of neither side.
  std::set<std::tuple<int, int, int>> sharpColours;
  int differing = 0, blended = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const auto a = graph3d::test::BytesAt(sharp, x, y);
      const auto b = graph3d::test::BytesAt(smooth, x, y);
      sharpColours.insert({a.red, a.green, a.blue});
      differing += a == b ? 0 : 1;
    }
  }
  // A second pass is needed because a smooth colour can be judged new only once the sharp
  // picture's colours have all been collected. A blend that happens to equal one of them is not
  // counted.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const auto b = graph3d::test::BytesAt(smooth, x, y);
      blended += sharpColours.count({b.red, b.green, b.blue}) == 0;
    }
  }
  EXPECT_GT(blended, 100);
  // At most a quarter of the 40000 pixels may change, so a smoothing that altered the insides of
  // cells widely would fail.
  EXPECT_LT(differing, 200 * 200 / 4);
}

}  // namespace
}  // namespace persplot
