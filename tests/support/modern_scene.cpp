/*
 * Makes the inputs for picture tests: a surface, by compiling a formula and evaluating the program
 * on a lattice, and a camera with a fixed light.
 */
#include "tests/support/modern_scene.h"

#include <gtest/gtest.h>

#include "graph3d/expr/compiler.h"
#include "graph3d/surface_evaluation.h"

namespace persplot::testing {

graph3d::Surface SurfaceOf(const std::string& formula,
                           const graph3d::Lattice& lattice) {
  graph3d::PostfixProgram program;
  std::string error;
  graph3d::CompileExpression(formula, error, program);
  // An error text fails the calling test and names the formula.
  EXPECT_EQ(error, "") << formula;
  return graph3d::EvaluateSurface(program, lattice);
}

ModernCamera Camera(double alpha, double beta, double distance) {
  ModernCamera camera;
  camera.alpha = alpha;
  camera.beta = beta;
  camera.distance = distance;
  camera.lightAlpha = 60;
  camera.lightBeta = 30;
  return camera;
}

}  // namespace persplot::testing
