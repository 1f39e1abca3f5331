// Arbitrary bytes as a formula: normalize, compile, evaluate at a few points,
// one at a time and as one batch.
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/language.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/normalizer.h"
#include "graph3d/fault.h"
#include "tests/support/batch_reference.h"

namespace {

using namespace graph3d;

const std::set<std::string> kMessages = {
    message::kBadExpression,        message::kBadNumber,
    message::kEvalBadExpression,    message::kDivisionByZero,
    message::kBadPowerBase,         message::kBadLogArgument,
    message::kUndefinedTangent,     message::kNegativeSqrtArgument,
    message::kBadArcSinArgument,    message::kBadArcCosArgument,
    message::kBadFactorialArgument};

// The encoded text holds only what the compiler reads.
bool IsEncodedText(const std::string& text) {
  for (unsigned char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '(' ||
                         c == ')' || c == '+' || c == '-' || c == '*' ||
                         c == '/' || c == '^' || c == 'P' ||
                         IsVariableLetter(c) ||
                         code::IsUnaryOperation(c);
    if (!allowed) return false;
  }
  return true;
}

// A slot a compiled program may hold: a number (finite and not negative,
// as number tokens carry no sign), a variable letter, an operator or a
// one-argument operation; only numbers carry a value.
bool IsValidItem(const PostfixItem& item) {
  if (item.code == code::kNumber) {
    return std::isfinite(item.value) && !std::signbit(item.value);
  }
  const bool known = IsVariableLetter(item.code) ||
                     std::string_view("+-*/^").find(
                         static_cast<char>(item.code)) != std::string_view::npos ||
                     code::IsUnaryOperation(item.code);
  return known && item.value == 0.0;
}

void CheckProgram(const PostfixProgram& program) {
  int items = 0;
  while (items < kProgramSlots && program.items[items].code != code::kEnd) {
    FUZZ_CHECK(IsValidItem(program.items[items]));
    ++items;
  }
  FUZZ_CHECK(items <= kProgramSlots - 1);
  for (int i = items; i < kProgramSlots; ++i) {
    FUZZ_CHECK(program.items[i].code == code::kEnd);
    FUZZ_CHECK(program.items[i].value == 0.0);
  }
}

bool SameProgram(const PostfixProgram& a, const PostfixProgram& b) {
  for (int i = 0; i < kProgramSlots; ++i) {
    if (a.items[i].code != b.items[i].code) return false;
    if (std::memcmp(&a.items[i].value, &b.items[i].value, sizeof(double)) != 0) {
      return false;
    }
  }
  return true;
}

// The batch evaluator over every pair of the coordinates, against each
// point evaluated alone: the same outcome, and the same bits for a value.
void CheckBatch(const PostfixProgram& program, const FormulaVariables& vars,
                const std::vector<double>& coordinates) {
  std::vector<double> xs, ys;
  for (double x : coordinates) {
    for (double y : coordinates) {
      xs.push_back(x);
      ys.push_back(y);
    }
  }
  FUZZ_CHECK(!test::BatchDifference(program, vars, xs, ys));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string formula(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> encoded = NormalizeExpression(formula);
  FUZZ_CHECK(!encoded || IsEncodedText(*encoded));

  TDraw3D draw;
  PostfixProgram program;
  try {
    CompileExpression(formula, draw.ErrorText, program);
  } catch (const FloatingPointFault& fault) {
    FUZZ_CHECK(persplot::fuzz::IsFaultMessage(fault.what()));
    return 0;
  }
  FUZZ_CHECK(draw.ErrorText.empty() || draw.ErrorText == message::kBadExpression ||
             draw.ErrorText == message::kBadNumber);
  // What the normalizer rejects, the compiler reports as it stands.
  if (!encoded) {
    FUZZ_CHECK(draw.ErrorText == message::kBadExpression);
  }
  if (!draw.ErrorText.empty()) {
    // The evaluator refuses to run on a failed compilation.
    const std::string compileError = draw.ErrorText;
    EvaluateProgram(draw, program, draw.ErrorText);
    FUZZ_CHECK(draw.ErrorText == compileError);
    return 0;
  }
  CheckProgram(program);
  draw.Program = program;

  // Ordinary points, points near the evaluator's thresholds and points whose
  // values overflow readily; the other six variables as well, from the
  // second round on.
  const double points[][2] = {{0, 0},        {1.5, 0.5},  {-2, 2},
                              {1e-16, -1},   {3, -7},     {1e-15, 1},
                              {-1, 12.5},    {1e300, -1e300},
                              {2147483648.0, 0.5}};
  bool first = true;
  for (const auto& point : points) {
    draw.VarX = point[0];
    draw.VarY = point[1];
    if (!first) {
      draw.VarK = point[1];
      draw.VarN = 13;
      draw.VarR = -point[0];
      draw.VarS = 0.5;
      draw.VarT = 1e-300;
      draw.VarZ = -1;
    }
    first = false;
    // A power too slow for a fuzz run is left out.
    if (!test::Reference(draw.Program, draw, point[0], point[1])) continue;
    try {
      const double value = EvaluateProgram(draw, draw.Program, draw.ErrorText);
      if (draw.ErrorText.empty()) {
        FUZZ_CHECK(std::isfinite(value));
      } else {
        FUZZ_CHECK(kMessages.count(draw.ErrorText) == 1);
      }
    } catch (const FloatingPointFault& fault) {
      FUZZ_CHECK(persplot::fuzz::IsFaultMessage(fault.what()));
      FUZZ_CHECK(draw.ErrorText.empty());
    }
    FUZZ_CHECK(SameProgram(draw.Program, program));  // read, never written
  }

  std::vector<double> coordinates;
  for (const auto& point : points) {
    coordinates.push_back(point[0]);
    coordinates.push_back(point[1]);
  }
  CheckBatch(program, draw, coordinates);
  FUZZ_CHECK(SameProgram(draw.Program, program));
  return 0;
}
