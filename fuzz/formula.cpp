// Arbitrary bytes as a formula: normalize, compile, evaluate at a few points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/fuzz_check.h"
#include "graph3d/draw3d.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/normalizer.h"
#include "graph3d/fault.h"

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
                         std::string("KNRSTXYZ").find(static_cast<char>(c)) !=
                             std::string::npos ||
                         code::IsUnaryOperation(c);
    if (!allowed) return false;
  }
  return true;
}

void CheckProgram(const PostfixProgram& program) {
  int items = 0;
  while (items < kProgramSlots && program.items[items].code != code::kEnd) {
    ++items;
  }
  FUZZ_CHECK(items <= kProgramSlots - 1);
  for (int i = items; i < kProgramSlots; ++i) {
    FUZZ_CHECK(program.items[i].code == code::kEnd);
    FUZZ_CHECK(program.items[i].value == 0.0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string formula(reinterpret_cast<const char*>(data), size);
  const std::string encoded = NormalizeExpression(formula);
  FUZZ_CHECK(encoded == message::kBadExpression || IsEncodedText(encoded));

  TDraw3D draw;
  PostfixProgram program;
  try {
    CompileExpression(draw, formula, draw.ErrorText, program);
  } catch (const FloatingPointFault& fault) {
    FUZZ_CHECK(persplot::fuzz::IsFaultMessage(fault.what()));
    return 0;
  }
  FUZZ_CHECK(draw.ErrorText.empty() || draw.ErrorText == message::kBadExpression ||
             draw.ErrorText == message::kBadNumber);
  if (!draw.ErrorText.empty()) return 0;
  CheckProgram(program);
  draw.Program = program;

  const double points[][2] = {{0, 0}, {1.5, 0.5}, {-2, 2}, {1e-16, -1}, {3, -7}};
  for (const auto& point : points) {
    draw.VarX = point[0];
    draw.VarY = point[1];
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
  }
  return 0;
}
