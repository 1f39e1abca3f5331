// persplot-cli eval: the value of a formula at one point.
#include <cstdio>
#include <string>

#include "app/number_text.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/fault.h"

namespace persplot::cli {

int RunEval(const std::vector<std::string>& args) {
  std::string xText = "0";
  std::string yText = "0";
  Arguments parser;
  parser.AddValue("--x", &xText);
  parser.AddValue("--y", &yText);
  std::string error;
  if (!parser.Parse(args, error)) return UsageError(error);
  if (parser.Positional().size() != 1) {
    return UsageError("eval takes exactly one FORMULA");
  }

  graph3d::TDraw3D draw;  // every other variable stays 0, as in a plot
  try {
    const auto x = ParseWellFormedNumber(xText);
    const auto y = ParseWellFormedNumber(yText);
    if (!x) return UsageError("not a number: --x " + xText);
    if (!y) return UsageError("not a number: --y " + yText);
    draw.VarX = *x;
    draw.VarY = *y;

    graph3d::PostfixProgram compiled;
    graph3d::CompileExpression(parser.Positional().front(), draw.ErrorText,
                               compiled);
    draw.Program = compiled;
    double value = 0.0;
    if (draw.ErrorText.empty()) {
      value = graph3d::EvaluateProgram(draw, draw.Program, draw.ErrorText);
    }
    if (!draw.ErrorText.empty()) {
      std::fprintf(stderr, "%s\n", draw.ErrorText.c_str());
      return kExitFormulaError;
    }
    std::printf("%.17g\n", value);
    return kExitSuccess;
  } catch (const graph3d::FloatingPointFault& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    return kExitFault;
  }
}

}  // namespace persplot::cli
