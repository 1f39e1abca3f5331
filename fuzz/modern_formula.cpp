// Arbitrary bytes two ways, for the modern formula language.
//
// As a formula's text: compiling never crashes, and an error names a
// column inside the text or just after it. A formula that compiles is
// evaluated with its parameters bound, one point at a time and in batches,
// to the same bits and outcomes. Where the classic language accepts the
// text (over x and y, with a decimal point) and it comes to one value, the
// modern language compiles it to the very same program.
//
// As the choices of a formula written in the modern grammar (every
// operator and function, signs, if, parameters, blanks): it compiles unless
// it is too long, and it is evaluated at points near every threshold of the
// language, one point at a time and in batches.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/internal/steps.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "graph3d/expr/normalizer.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/fault.h"
#include "tests/support/batch_reference.h"
#include "tests/support/modern_formula_writer.h"

namespace {

using namespace graph3d;

// Points near the thresholds of the classic operations and of the new
// ones (halves, whole numbers, where sinh and cosh overflow, the smallest
// numbers for the logarithms), and values that overflow readily.
constexpr double kCoordinates[] = {0.0,   -0.0,  1.5,    -2.5,
                                   1e-16, 710.0, -1e300, 4.9e-324};

// Values a parameter takes.
constexpr double kParameterValues[] = {0.0,   1.0,  -1.0, 2.0,  0.5,
                                       -2.5,  1e-16, 16.0, 17.0, 1e300,
                                       -0.0,  1.5707963267948966};

// The choices of ModernFormulaWriter, a byte each; 0 once they run out.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  std::size_t operator()(std::size_t n) {
    const std::size_t byte = at_ < size_ ? data_[at_++] : 0;
    return byte % n;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// "column N: what", N from 1 to one past the text.
void CheckError(const std::string& error, std::size_t size) {
  FUZZ_CHECK(error.rfind("column ", 0) == 0);
  const std::size_t colon = error.find(": ");
  FUZZ_CHECK(colon != std::string::npos && colon + 2 < error.size());
  const std::string number = error.substr(7, colon - 7);
  FUZZ_CHECK(!number.empty() && number.size() <= 6 &&
             number.find_first_not_of("0123456789") == std::string::npos);
  const long column = std::stol(number);
  FUZZ_CHECK(column >= 1 && static_cast<std::size_t>(column) <= size + 1);
}

// The slots of a compiled formula: known codes, jumps forward to where the
// structure says, parameters by their index, end markers from the first on.
void CheckProgram(const ModernFormula& compiled) {
  const auto& items = compiled.program.items;
  int length = 0;
  while (length < kProgramSlots && items[length].code != code::kEnd) ++length;
  FUZZ_CHECK(length >= 1 && length < kProgramSlots);
  for (int i = length; i < kProgramSlots; ++i) {
    FUZZ_CHECK(items[i].code == code::kEnd && items[i].value == 0.0);
  }
  for (int i = 0; i < length; ++i) {
    const PostfixItem& item = items[i];
    if (item.code == code::kParameter) {
      FUZZ_CHECK(item.value >= 0.0 &&
                 item.value < static_cast<double>(compiled.parameters.size()) &&
                 item.value == std::floor(item.value));
    } else if (item.code == code::kIf || item.code == code::kElse) {
      FUZZ_CHECK(item.value >= 1.0 && item.value < length - i &&
                 item.value == std::floor(item.value));
      const int to = i + static_cast<int>(item.value);
      if (item.code == code::kIf) {
        FUZZ_CHECK(items[to - 1].code == code::kElse);
      } else {
        FUZZ_CHECK(items[to].code == code::kEndIf);
      }
    } else if (item.code == code::kNumber) {
      FUZZ_CHECK(std::isfinite(item.value));
    } else {
      FUZZ_CHECK(kStepOf[item.code] != Step::kMalformed);
      FUZZ_CHECK(item.code == 'X' || item.code == 'Y' ||
                 kStepOf[item.code] >= Step::kAdd);
      FUZZ_CHECK(item.value == 0.0);
    }
  }
  for (std::size_t p = 0; p < compiled.parameters.size(); ++p) {
    for (const char c : compiled.parameters[p]) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    for (std::size_t q = 0; q < p; ++q) {
      FUZZ_CHECK(compiled.parameters[p] != compiled.parameters[q]);
    }
  }
}

// The public one-point evaluator against the reference (the classic
// entry) along a diagonal of the coordinates, and the batch evaluator
// against the reference at every pair of them.
void CheckEvaluation(const PostfixProgram& program) {
  static CancelFlag longPowersStop;
  longPowersStop.Cancel();
  std::vector<double> xs, ys;
  for (const double x : kCoordinates) {
    for (const double y : kCoordinates) {
      xs.push_back(x);
      ys.push_back(y);
    }
  }
  for (std::size_t i = 0; i < std::size(kCoordinates); ++i) {
    const double x = kCoordinates[i];
    const double y = kCoordinates[std::size(kCoordinates) - 1 - i];
    const std::optional<test::ReferenceOutcome> reference =
        test::Reference(program, FormulaVariables{}, x, y);
    FormulaVariables vars;
    vars.VarX = x;
    vars.VarY = y;
    double value = 0.0;
    const Outcome outcome = EvaluatePoint(program, vars, value, &longPowersStop);
    if (!reference) {
      FUZZ_CHECK(outcome == Outcome::kCancelled);
      continue;
    }
    FUZZ_CHECK(outcome == reference->outcome);
    if (outcome == Outcome::kValue) {
      FUZZ_CHECK(std::isfinite(value));
      FUZZ_CHECK(std::memcmp(&value, &reference->value, sizeof value) == 0);
    } else {
      // The modern compiler writes no program that fails to come to one
      // value.
      FUZZ_CHECK(outcome != Outcome::kBadExpression);
      FUZZ_CHECK(ModernMessageOf(outcome) != nullptr);
    }
  }
  FUZZ_CHECK(!test::BatchDifference(program, FormulaVariables{}, xs, ys));
}

void BindAndEvaluate(const ModernFormula& compiled, std::size_t choice) {
  ParameterValues values;
  for (const std::string& name : compiled.parameters) {
    values[name] = kParameterValues[choice++ % std::size(kParameterValues)];
  }
  PostfixProgram program;
  FUZZ_CHECK(BindParameters(compiled, values, program).empty());
  CheckEvaluation(program);
}

// Whether the classic language's encoded text is well formed as infix:
// operands and binary operators alternate, a sign, a function or "("
// stands where an operand is due. The classic compiler also takes some
// texts that are not, such as "(^2y^x+2)", which it reads as (2^y)^x+2;
// the modern language refuses them.
bool IsInfix(const std::string& encoded) {
  bool operandDue = true;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const auto c = static_cast<unsigned char>(encoded[i]);
    if ((c >= '0' && c <= '9') || c == '.') {
      if (!operandDue && !(i > 0 && std::strchr("0123456789.", encoded[i - 1]))) {
        return false;
      }
      operandDue = false;
    } else if (c == 'X' || c == 'Y' || c == 'P') {
      if (!operandDue) return false;
      operandDue = false;
    } else if (c == '(' || code::IsUnaryOperation(c)) {
      if (!operandDue) return false;
    } else if (c == ')') {
      if (operandDue) return false;
    } else if (std::strchr("+-*/^", c) != nullptr) {
      if (operandDue) return false;
      operandDue = true;
    } else {
      return false;  // the other variables
    }
  }
  return !operandDue;
}

// The classic language's reading of the text, where it has one that is
// well formed and comes to one value over x and y alone.
std::optional<PostfixProgram> ClassicProgram(const std::string& text) {
  if (text.find(',') != std::string::npos) return std::nullopt;
  const std::optional<std::string> encoded = NormalizeExpression(text);
  if (!encoded || !IsInfix(*encoded)) return std::nullopt;
  PostfixProgram program;
  std::string errorText;
  try {
    CompileExpression(text, errorText, program);
  } catch (const FloatingPointFault&) {
    return std::nullopt;  // a number too large
  }
  if (!errorText.empty() || BatchProgram(program).EndsBadExpression()) {
    return std::nullopt;
  }
  return program;
}

void CheckText(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ModernFormula compiled;
  const std::string error =
      CompileModernFormula(text, modern::kSurfaceVariables, compiled);
  const std::optional<PostfixProgram> classic = ClassicProgram(text);
  if (classic) {
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(std::memcmp(&*classic, &compiled.program, sizeof *classic) == 0);
  }
  if (!error.empty()) return CheckError(error, size);
  CheckProgram(compiled);
  BindAndEvaluate(compiled, size);
}

void CheckWritten(const std::uint8_t* data, std::size_t size) {
  test::ModernFormulaWriter writer(Choices(data, size));
  const std::string formula = writer.Formula(7);
  ModernFormula compiled;
  const std::string error =
      CompileModernFormula(formula, modern::kSurfaceVariables, compiled);
  if (error.find("formula too long") != std::string::npos) return;
  FUZZ_CHECK(error.empty());
  CheckProgram(compiled);
  BindAndEvaluate(compiled, size > 0 ? data[size - 1] : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  CheckText(data, size);
  CheckWritten(data, size);
  return 0;
}
