/*
 * Checks that a const TDraw3D declared with no initializer starts with its numbers at zero, its
 * message empty and its image without width.
 */
#include "graph3d/draw3d.h"

#include <gtest/gtest.h>

#include <cstring>

namespace graph3d {
namespace {

TEST(TDraw3D, StartsAllZero) {
  // A const object may be declared without an initializer only if its type supplies the defaults,
  // so the zeros below come from TDraw3D itself.
  const TDraw3D draw;
  const double fields[] = {
      draw.ViewAlpha, draw.ViewBeta, draw.ViewDistance, draw.Eye.x, draw.Eye.y,
      draw.Eye.z, draw.LightAlpha, draw.LightBeta, draw.LightDistance,
      draw.LightPos.x, draw.LightPos.z, draw.PlaneNormal.x, draw.ScaleX,
      draw.ScaleY, draw.OffsetX, draw.OffsetY, draw.Corner1.x, draw.Corner4.z,
      draw.PlaneBasis[0][0], draw.PlaneBasis[2][1], draw.WinX1, draw.WinY2,
      draw.VarX, draw.VarY, draw.VarZ, draw.StepX, draw.StepY, draw.VarK,
      draw.VarT, draw.VarR, draw.VarS, draw.VarN};
  for (double value : fields) EXPECT_EQ(value, 0.0);
  EXPECT_EQ(draw.FaceColor.red + draw.FaceColor.green + draw.FaceColor.blue, 0);
  for (const PostfixItem& item : draw.Program.items) {
    EXPECT_EQ(item.code, 0);
    EXPECT_EQ(item.value, 0.0);
  }
  EXPECT_TRUE(draw.ErrorText.empty());
  EXPECT_EQ(draw.Image.Width(), 0);
}

}  // namespace
}  // namespace graph3d
