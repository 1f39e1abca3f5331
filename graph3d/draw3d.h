// TDraw3D: the plot state and the frame buffer of the view window.
//
// One instance carries everything a plot needs besides the control panel's
// texts: the inputs read from the panel, the eye, light and projection
// derived from them, the world-to-pixel mapping, the grid position and the
// cell being drawn, the compiled formula and the last message of the formula
// language. Every field starts at zero. The operations of geometry/ and the
// face and image drawing beside this file take the instance first and touch
// only the fields they name; expr/ and raster/ know nothing of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graph3d/expr/postfix_program.h"
#include "graph3d/expr/variables.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/types.h"

namespace graph3d {

// The classic view window's picture: 500 x 500 pixels.
inline constexpr std::int32_t kClassicPictureSize = 500;

// The formula's variables VarX ... VarN are inherited, so that the evaluator
// reads them without knowing the rest of the plot state.
class TDraw3D : public FormulaVariables {
 public:
  RgbColor FaceColor;
  double ViewAlpha = 0.0;     // degrees
  double ViewBeta = 0.0;      // degrees
  double ViewDistance = 0.0;  // world units, eye to origin
  Point3 Eye;
  double LightAlpha = 0.0;
  double LightBeta = 0.0;
  double LightDistance = 0.0;
  Point3 LightPos;
  Point3 PlaneNormal;
  double ScaleX = 0.0;  // pixels per unit of the first plane coordinate
  double ScaleY = 0.0;
  double OffsetX = 0.0;  // pixel column of plane coordinate 0
  double OffsetY = 0.0;
  Point3 Corner1;  // (x, y)
  Point3 Corner2;  // (x + StepX, y)
  Point3 Corner3;  // (x + StepX, y + StepY)
  Point3 Corner4;  // (x, y + StepY)
  // Rows x, y, z; column 0 is the plane's horizontal axis, column 1 its
  // vertical axis.
  std::array<std::array<double, 2>, 3> PlaneBasis{};
  double WinX1 = 0.0;  // the view window, in plane coordinates
  double WinX2 = 0.0;
  double WinY1 = 0.0;
  double WinY2 = 0.0;
  double StepX = 0.0;
  double StepY = 0.0;
  PostfixProgram Program;
  std::string ErrorText;

  // The view window's picture.
  FrameBuffer Image;
};

}  // namespace graph3d
