/*
 * Checks what formulas evaluate to and how bad ones end, then tests the integer power and
 * factorial helpers directly. Formula text goes through CompileExpression into a PostfixProgram,
 * which EvaluateProgram runs against the variables held in the plot state. Both calls share one
 * errorText: a refusal is a message left there, while a floating point fault is thrown as
 * FloatingPointFault and leaves the text empty. The parameterized suites therefore come in three
 * kinds, for values, messages and faults.
 */
#include "graph3d/expr/evaluator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "graph3d/draw3d.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/internal/int_arithmetic.h"
#include "graph3d/expr/messages.h"
#include "graph3d/fault.h"
#include "tests/support/formula_case.h"

namespace graph3d {
namespace {

using test::PrintTo;

constexpr double kPi = 3.141592653589793;

// Compiles and evaluates at x = 1.5, y = 0.5.
class EvaluatorTest : public ::testing::Test {
 protected:
  // Both values are exact in binary, so y-0.5 is exactly 0 and x+y exactly 2. The tables below
  // rely on these numbers, for example arcsin(y) = pi/6.
  EvaluatorTest() {
    draw.VarX = 1.5;
    draw.VarY = 0.5;
  }

  // Expects the compiler to accept the formula, so a message found afterwards comes from the
  // evaluator. The check does not stop the test, and the result means something only if errorText
  // is still empty. The program stays in the fixture, so a test can change draw and evaluate again
  // without compiling.
  double Evaluate(const std::string& formula) {
    CompileExpression(formula, errorText, program);
    EXPECT_EQ(errorText, "") << "compiling " << formula;
    return EvaluateProgram(draw, program, errorText);
  }

  TDraw3D draw;
  PostfixProgram program;
  // Read as well as written by EvaluateProgram: a compiler message found here stops the
  // evaluation, other text is cleared.
  std::string errorText;
};

struct ValueCase {
  std::string formula;
  double value;
};

class EvaluatorValue : public EvaluatorTest,
                       public ::testing::WithParamInterface<ValueCase> {};

// EXPECT_DOUBLE_EQ allows 4 units in the last place, which leaves room for rounding in sin, exp
// and the like. It also takes -0.0 for 0.0, so signs of zero are checked in the IntPower tests
// instead.
TEST_P(EvaluatorValue, Formula) {
  const double value = Evaluate(GetParam().formula);
  EXPECT_EQ(errorText, "");
  EXPECT_DOUBLE_EQ(value, GetParam().value);
}

// At the fixture's point this is -4*exp(-2.25-0.25) = -4*exp(-2.5).
INSTANTIATE_TEST_SUITE_P(
    DefaultFormula, EvaluatorValue,
    ::testing::Values(ValueCase{"-4*exp(-x^2-y^2)", -0.3283399944955952}));

// The values tell groupings apart: x-y-y is (1.5-0.5)-0.5 = 0.5, where grouping from the right
// would give 1.5, and -x^2 is -(x^2). The divisor 1e-15 is still accepted; the Division messages
// below cover 9e-16. A comma works as a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, EvaluatorValue,
    ::testing::Values(ValueCase{"x+y", 2.0}, ValueCase{"x-y-y", 0.5},
                      ValueCase{"x/y*y", 1.5}, ValueCase{"x*y", 0.75},
                      ValueCase{"-x+y", -1.0}, ValueCase{"-x^2", -2.25},
                      ValueCase{"x/0.000000000000001", 1.5e15},
                      ValueCase{"pi", kPi}, ValueCase{"2,5", 2.5},
                      ValueCase{"x+z", 1.5}));

// Powers group from the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. A negative base is fine with a
// whole exponent, and 0^0 gives 1. 2^1023 and 0.5^1074 are the last powers of their kind before
// overflow and before underflow to 0.
INSTANTIATE_TEST_SUITE_P(
    Powers, EvaluatorValue,
    ::testing::Values(ValueCase{"2^3^2", 64.0}, ValueCase{"-2^2", -4.0},
                      ValueCase{"(-2)^3", -8.0}, ValueCase{"(-2)^2", 4.0},
                      ValueCase{"x^(-2)", 1.0 / 2.25}, ValueCase{"0^0", 1.0},
                      ValueCase{"0^3", 0.0}, ValueCase{"(-x)^0", 1.0},
                      ValueCase{"2^0.5", 1.414213562373095},
                      ValueCase{"x^y", 1.224744871391589},
                      ValueCase{"0.000000000000001^0.5", 3.1622776601683794e-8},
                      ValueCase{"2^1023", 8.98846567431158e307},
                      ValueCase{"0.5^1074",
                                std::numeric_limits<double>::denorm_min()}));

// sqr squares and sqrt takes the root. The argument 1e-15 is still accepted by ln, while 9e-16 is
// refused further down.
INSTANTIATE_TEST_SUITE_P(
    Functions, EvaluatorValue,
    ::testing::Values(
        ValueCase{"sin(pi/6)", 0.5}, ValueCase{"cos(pi)", -1.0},
        ValueCase{"exp(1)", 2.718281828459045},
        ValueCase{"ln(0.000000000000001)", -34.538776394910684},
        ValueCase{"ln(exp(x))", 1.5}, ValueCase{"arctan(1)", kPi / 4},
        ValueCase{"tan(pi/4)", 1.0}, ValueCase{"tan(-pi/4)", -1.0},
        ValueCase{"sqr(-x)", 2.25}, ValueCase{"sqrt(0)", 0.0},
        ValueCase{"sqrt(2.25)", 1.5}, ValueCase{"abs(-x)", 1.5},
        ValueCase{"abs(x)", 1.5}));

// Through the arctangent inside (-1, 1), constants at the ends.
INSTANTIATE_TEST_SUITE_P(
    ArcSinArcCos, EvaluatorValue,
    ::testing::Values(ValueCase{"arcsin(1)", kPi / 2},
                      ValueCase{"arcsin(-1)", -kPi / 2},
                      ValueCase{"arccos(1)", 0.0}, ValueCase{"arccos(-1)", kPi},
                      ValueCase{"arcsin(y)", kPi / 6},
                      ValueCase{"arcsin(-y)", -kPi / 6},
                      ValueCase{"arccos(y)", kPi / 3},
                      ValueCase{"arccos(-y)", 2 * kPi / 3},
                      ValueCase{"arcsin(0)", 0.0},
                      ValueCase{"arccos(0)", kPi / 2}));

// The product is kept in 32 signed bits, so it is exact up to 12!. Then it wraps: 13! =
// 6227020800, less 2^32, gives 1932053504, and 17! even comes out negative. The argument may be an
// expression: 2*1.5+1 gives fa(4) = 24.
INSTANTIATE_TEST_SUITE_P(
    Factorial, EvaluatorValue,
    ::testing::Values(ValueCase{"fa(0)", 1.0}, ValueCase{"fa(1)", 1.0},
                      ValueCase{"fa(5)", 120.0},
                      ValueCase{"fa(12)", 479001600.0},
                      ValueCase{"fa(13)", 1932053504.0},
                      ValueCase{"fa(17)", -288522240.0},
                      ValueCase{"fa(2*x+1)", 24.0}));

TEST_F(EvaluatorTest, UnsetVariablesAreWhatThePlotStateHolds) {
  // The fixture sets only x and y, so this sum shows that the other six start at 0.
  EXPECT_EQ(Evaluate("k+n+r+s+t+z"), 0.0);
  // Distinct powers of two make the sum 63 only if each variable is counted once.
  draw.VarK = 1;
  draw.VarN = 2;
  draw.VarR = 4;
  draw.VarS = 8;
  draw.VarT = 16;
  draw.VarZ = 32;
  EXPECT_EQ(Evaluate("k+n+r+s+t+z"), 63.0);
  // Here every variable but z has its own role, so swapped variables would show: 1 - 2*4/8^16,
  // with 8^16 = 2^48 = 281474976710656.
  EXPECT_EQ(Evaluate("k-n*r/s^t"), 1.0 - 8.0 / 281474976710656.0);
}

// Variables are read when the program runs, not when it is compiled. The one program gives 3*10+4
// = 34 and, after only VarX changes, -1*10+4 = -6.
TEST_F(EvaluatorTest, OneProgramServesEveryPoint) {
  CompileExpression("x*10+y", errorText, program);
  ASSERT_EQ(errorText, "");
  draw.VarX = 3;
  draw.VarY = 4;
  EXPECT_EQ(EvaluateProgram(draw, program, errorText), 34.0);
  draw.VarX = -1;
  EXPECT_EQ(EvaluateProgram(draw, program, errorText), -6.0);
}

struct MessageCase {
  std::string formula;
  std::string message;
};

class EvaluatorRefuses : public EvaluatorTest,
                         public ::testing::WithParamInterface<MessageCase> {};

// The returned value is ignored, since only the message counts after a refusal.
TEST_P(EvaluatorRefuses, Formula) {
  Evaluate(GetParam().formula);
  EXPECT_EQ(errorText, GetParam().message);
}

// A divisor counts as zero by magnitude, not only when it is exactly 0: 9e-16 is refused with
// either sign, while 1e-15 passes in the Arithmetic values.
INSTANTIATE_TEST_SUITE_P(
    Division, EvaluatorRefuses,
    ::testing::Values(MessageCase{"x/0", "Dělení nulou"},
                      MessageCase{"x/(y-0.5)", "Dělení nulou"},
                      MessageCase{"x/0.0000000000000009", "Dělení nulou"},
                      MessageCase{"x/(-0.0000000000000009)", "Dělení nulou"}));

// A fractional exponent needs a base above the threshold, and a negative whole exponent needs a
// base that does not count as zero. 9e-16 counts as zero here too. Whole exponents from 0 up have
// no such limit: 0^3 and (-2)^3 are values.
INSTANTIATE_TEST_SUITE_P(
    PowerBase, EvaluatorRefuses,
    ::testing::Values(
        MessageCase{"(-2)^0.5", "Nepřípustný základ reálné mocniny"},
        MessageCase{"0^0.5", "Nepřípustný základ reálné mocniny"},
        MessageCase{"0^(-1)", "Nepřípustný základ reálné mocniny"},
        MessageCase{"0.0000000000000009^(-2)",
                    "Nepřípustný základ reálné mocniny"},
        MessageCase{"0.0000000000000009^0.5",
                    "Nepřípustný základ reálné mocniny"},
        // Refused before the exponent is rounded, so no fault.
        MessageCase{"0^(-10000000000)", "Nepřípustný základ reálné mocniny"}));

// The limits differ by function. ln refuses 9e-16, but sqrt refuses even -1e-16 and arcsin the
// very next double below -1. The cosine of the double nearest pi/2 is about 6e-17, so testing it
// for exactly 0 would miss both tangents. fa(-10000000000) gives the message, whereas
// fa(10000000000) faults because it does not fit 32 bits.
INSTANTIATE_TEST_SUITE_P(
    FunctionArguments, EvaluatorRefuses,
    ::testing::Values(
        MessageCase{"ln(0)", "Nepřípustný argument logaritmu"},
        MessageCase{"ln(-1)", "Nepřípustný argument logaritmu"},
        MessageCase{"ln(0.0000000000000009)", "Nepřípustný argument logaritmu"},
        MessageCase{"tan(pi/2)", "Nedefinovaný tangens"},
        MessageCase{"tan(-pi/2)", "Nedefinovaný tangens"},
        MessageCase{"sqrt(-1)", "Záporný argument odmocniny"},
        MessageCase{"sqrt(-0.0000000000000001)", "Záporný argument odmocniny"},
        MessageCase{"arcsin(1.5)", "Nepřípustný argument arcsin"},
        MessageCase{"arcsin(-1.0000000000000002)",
                    "Nepřípustný argument arcsin"},
        MessageCase{"arccos(-2)", "Nepřípustný argument arccos"},
        MessageCase{"fa(0.5)", "Nepřípustný argument faktoriálu"},
        MessageCase{"fa(-1)", "Nepřípustný argument faktoriálu"},
        MessageCase{"fa(-10000000000)", "Nepřípustný argument faktoriálu"}));

// The compiler lets all of these through, as Evaluate checks; it is the evaluator that finds a
// missing operand or two values with no operator between them.
INSTANTIATE_TEST_SUITE_P(
    BadExpression, EvaluatorRefuses,
    ::testing::Values(MessageCase{"2pi", "Chybný výraz"},
                      MessageCase{"x2", "Chybný výraz"},
                      MessageCase{"(x)(y)", "Chybný výraz"},
                      MessageCase{"x+", "Chybný výraz"},
                      MessageCase{"*x", "Chybný výraz"},
                      MessageCase{"sin()", "Chybný výraz"},
                      MessageCase{"-", "Chybný výraz"},
                      MessageCase{"()", "Chybný výraz"},
                      MessageCase{"+", "Chybný výraz"}));

// The first refused operation ends the evaluation.
INSTANTIATE_TEST_SUITE_P(
    FirstRefusalWins, EvaluatorRefuses,
    ::testing::Values(MessageCase{"ln(0)+x/0", "Nepřípustný argument logaritmu"},
                      MessageCase{"x/0+ln(0)", "Dělení nulou"},
                      MessageCase{"sqrt(-1)*2pi", "Záporný argument odmocniny"},
                      MessageCase{"ln(0)+exp(1000)",
                                  "Nepřípustný argument logaritmu"}));

struct FaultCase {
  std::string formula;
  FaultKind kind;
  // A std::string, so that comparing it with what() goes by characters and not by address.
  std::string text;
};

class EvaluatorFaults : public EvaluatorTest,
                        public ::testing::WithParamInterface<FaultCase> {};

TEST_P(EvaluatorFaults, Formula) {
  CompileExpression(GetParam().formula, errorText, program);
  ASSERT_EQ(errorText, "");
  // Planted so that the last check proves something: the evaluator has to clear the old text
  // before it throws.
  errorText = message::kDivisionByZero;  // from an earlier evaluation
  try {
    EvaluateProgram(draw, program, errorText);
    // FAIL returns from the test, so the errorText check at the end runs only after a fault was
    // caught.
    FAIL() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(fault.kind(), GetParam().kind);
    EXPECT_EQ(fault.what(), GetParam().text);
  }
  EXPECT_EQ(errorText, "");
}

constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kDivision = "Floating point division by zero";

// These fault although each operand is acceptable by itself. 2^(-1074) does so even though its
// true value fits a double: the power 2^1074 is formed first and overflows before the reciprocal
// is taken.
INSTANTIATE_TEST_SUITE_P(
    Overflow, EvaluatorFaults,
    ::testing::Values(
        FaultCase{"exp(1000)", FaultKind::kOverflow, kOverflow},
        FaultCase{"10^400", FaultKind::kOverflow, kOverflow},
        FaultCase{"2^1024", FaultKind::kOverflow, kOverflow},
        FaultCase{"(-2)^1025", FaultKind::kOverflow, kOverflow},
        FaultCase{"x^3000.5", FaultKind::kOverflow, kOverflow},
        FaultCase{"10^300/0.000000000000001", FaultKind::kOverflow, kOverflow},
        FaultCase{"10^300*10^300", FaultKind::kOverflow, kOverflow},
        FaultCase{"10^308+10^308", FaultKind::kOverflow, kOverflow},
        FaultCase{"-10^308-10^308", FaultKind::kOverflow, kOverflow},
        FaultCase{"sqr(10^200)", FaultKind::kOverflow, kOverflow},
        FaultCase{"2^(-1074)", FaultKind::kOverflow, kOverflow},
        // The product is the smallest subnormal; its reciprocal overflows.
        FaultCase{"0.5^(-1074)", FaultKind::kOverflow, kOverflow}));

// Whole exponents and factorial arguments have to fit a signed 32-bit integer, so even
// 1^10000000000 faults. The whole number nearest 2147483647.7 is 2147483648, one past the largest.
INSTANTIATE_TEST_SUITE_P(
    InvalidOperation, EvaluatorFaults,
    ::testing::Values(
        FaultCase{"2^10000000000", FaultKind::kInvalidOperation, kInvalid},
        FaultCase{"1^10000000000", FaultKind::kInvalidOperation, kInvalid},
        FaultCase{"x^(-10000000000)", FaultKind::kInvalidOperation, kInvalid},
        FaultCase{"fa(10000000000)", FaultKind::kInvalidOperation, kInvalid},
        FaultCase{"fa(2147483647.7)", FaultKind::kInvalidOperation, kInvalid}));

// The power's product has become 0, so its reciprocal divides by zero.
INSTANTIATE_TEST_SUITE_P(
    DivisionByZero, EvaluatorFaults,
    ::testing::Values(
        FaultCase{"0.1^(-400)", FaultKind::kDivisionByZero, kDivision},
        FaultCase{"0.5^(-1075)", FaultKind::kDivisionByZero, kDivision}));

TEST_F(EvaluatorTest, CompilerMessagesStopEveryEvaluation) {
  for (const char* compilerMessage :
       {message::kBadExpression, message::kBadNumber}) {
    // The program is still the fixture's default one, which would give the evaluator's own bad
    // expression message if it ran. Unchanged text therefore shows that the evaluator stopped
    // before running it.
    errorText = compilerMessage;
    EvaluateProgram(draw, program, errorText);
    EXPECT_EQ(errorText, compilerMessage);
  }
  CompileExpression("x)+(y", errorText, program);
  ASSERT_EQ(errorText, message::kBadExpression);
  // Repeated because the message has to outlive each call, not just the first.
  for (int call = 0; call < 3; ++call) {
    EvaluateProgram(draw, program, errorText);
    EXPECT_EQ(errorText, message::kBadExpression);
  }
}

// The counterpart of the test above: the evaluator's own messages belong to one point only. With y
// = 2 the same program gives 1.5/(2-0.5) = 1 and the text is empty again.
TEST_F(EvaluatorTest, EvaluatorMessagesAreClearedByTheNextCall) {
  Evaluate("x/(y-0.5)");
  ASSERT_EQ(errorText, message::kDivisionByZero);
  draw.VarY = 2;
  EXPECT_EQ(EvaluateProgram(draw, program, errorText), 1.0);
  EXPECT_EQ(errorText, "");

  Evaluate("2pi");
  ASSERT_EQ(errorText, message::kEvalBadExpression);
  Evaluate("x");
  EXPECT_EQ(errorText, "");
}

TEST_F(EvaluatorTest, UntypicalTextsDoNotBlockEvaluation) {
  // Only the compiler's exact texts stop it, not look-alikes.
  for (const char* earlier : {"Chybny vyraz ", "chybny vyraz", "Chybny vyraZ",
                              "Chybne cisla", "anything"}) {
    // Compiled anew in each round and before the text is planted, because a successful compile
    // empties errorText.
    CompileExpression("x", errorText, program);
    errorText = earlier;
    EXPECT_EQ(EvaluateProgram(draw, program, errorText), 1.5);
    EXPECT_EQ(errorText, "");
  }
}

// Hand-built programs that reach the limits of the slots and of the evaluation stack. The first
// two have to end in a message, the third in a value.
TEST_F(EvaluatorTest, ProgramsNoCompilerWritesStayInsideTheStack) {
  PostfixProgram fresh;  // every code 0
  EvaluateProgram(draw, fresh, errorText);
  EXPECT_EQ(errorText, message::kEvalBadExpression);

  PostfixProgram full;  // 256 numbers and no end marker
  for (PostfixItem& slot : full.items) slot = {code::kNumber, 1.0};
  EvaluateProgram(draw, full, errorText);
  EXPECT_EQ(errorText, message::kEvalBadExpression);

  PostfixProgram sum = full;  // 1+1+...: 128 numbers, 127 additions
  // Slots 0 and 1 hold numbers, then additions take the even slots 2 to 254 and numbers the odd
  // ones. Only the code changes, and at most two values are waiting at once. The end marker takes
  // the last slot.
  for (int i = 1; i < kProgramSlots - 1; i += 2) sum.items[i + 1].code = '+';
  sum.items[255] = {code::kEnd, 0.0};
  EXPECT_EQ(EvaluateProgram(draw, sum, errorText), 128.0);
  EXPECT_EQ(errorText, "");
}

TEST(IntPower, ValuesAndSigns) {
  EXPECT_EQ(IntPower(0, 0.0), 1.0);
  EXPECT_EQ(IntPower(0, -7.0), 1.0);
  EXPECT_EQ(IntPower(3, -2.0), -8.0);
  EXPECT_EQ(IntPower(-2, 2.0), 0.25);
  EXPECT_EQ(IntPower(-3, -2.0), -0.125);
  EXPECT_EQ(IntPower(5, 0.0), 0.0);
  EXPECT_EQ(IntPower(1023, 2.0), std::ldexp(1.0, 1023));
  EXPECT_TRUE(std::signbit(IntPower(3, -0.0)));
  EXPECT_FALSE(std::signbit(IntPower(4, -0.0)));
}

// kMin cannot be negated in 32 bits, so taking |n| needs care. It is even and kMax is odd, which
// decides the sign for negative bases.
TEST(IntPower, ExtremeExponents) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(IntPower(kMin, 1.0), 1.0);
  EXPECT_EQ(IntPower(kMin, -1.0), 1.0);
  EXPECT_EQ(IntPower(kMax, -1.0), -1.0);
  EXPECT_EQ(IntPower(kMax, 0.0), 0.0);
  // 0.9^n sticks at 5 subnormal steps: 0.9 is a little above 9/10, so
  // 5 times it rounds back to 5.
  EXPECT_EQ(IntPower(kMax, 0.9), 5 * kSmallest);
  EXPECT_EQ(IntPower(kMax, -0.9), -5 * kSmallest);
  EXPECT_EQ(IntPower(kMax - 1, -0.9), 5 * kSmallest);
  EXPECT_EQ(IntPower(kMax, 0.5), 0.0);
  EXPECT_TRUE(std::signbit(IntPower(kMax, -0.5)));
  EXPECT_THROW(IntPower(kMin, 0.9), FloatingPointFault);  // 1 / (5 kSmallest)
}

TEST(IntPower, Faults) {
  // Returns the kind of the fault thrown. Without a fault it records a failure and returns
  // kInvalidOperation, which none of the checks below expects. ADD_FAILURE is used since FAIL
  // cannot stand in a lambda that returns a value.
  const auto kindOf = [](std::int32_t n, double x) {
    try {
      IntPower(n, x);
    } catch (const FloatingPointFault& fault) {
      return fault.kind();
    }
    ADD_FAILURE() << "no fault for " << x << "^" << n;
    return FaultKind::kInvalidOperation;
  };
  EXPECT_EQ(kindOf(-1, 0.0), FaultKind::kDivisionByZero);
  EXPECT_EQ(kindOf(-400, 0.1), FaultKind::kDivisionByZero);
  EXPECT_EQ(kindOf(std::numeric_limits<std::int32_t>::min(), 0.5),
            FaultKind::kDivisionByZero);
  EXPECT_EQ(kindOf(1024, 2.0), FaultKind::kOverflow);
  EXPECT_EQ(kindOf(1025, -2.0), FaultKind::kOverflow);
  EXPECT_EQ(kindOf(std::numeric_limits<std::int32_t>::max(), 1.5),
            FaultKind::kOverflow);
  // The product 2^1074 overflows before any reciprocal, as in the formula 2^(-1074).
  EXPECT_EQ(kindOf(-1074, 2.0), FaultKind::kOverflow);
}

// The plain loop: all |n| multiplications, each product checked as it is
// formed, then the reciprocal. What IntPower's shortcuts must reproduce.
struct PlainPower {
  // Tells which of the others counts: kind if true, value if false.
  bool faulted = false;
  FaultKind kind = FaultKind::kOverflow;
  double value = 0.0;
};

PlainPower PlainIntPower(std::int32_t n, double x) {
  // Widened before negating, since the negative of the smallest 32-bit integer does not fit 32
  // bits.
  const std::int64_t count = n < 0 ? -static_cast<std::int64_t>(n) : n;
  double product = 1.0;
  for (std::int64_t i = 0; i < count; ++i) {
    product = product * x;
    if (std::isinf(product)) return {true, FaultKind::kOverflow, 0.0};
  }
  if (n >= 0) return {false, FaultKind::kOverflow, product};
  // Has to come before the division: 1.0 / 0.0 is infinite and would be reported as an overflow.
  // The comparison catches -0.0 too.
  if (product == 0.0) return {true, FaultKind::kDivisionByZero, 0.0};
  const double reciprocal = 1.0 / product;
  if (std::isinf(reciprocal)) return {true, FaultKind::kOverflow, 0.0};
  return {false, FaultKind::kOverflow, reciprocal};
}

// Each shortcut (a zero product, an infinite one, one that stops changing
// or only flips its sign) gives the very bits, or the very fault, of the
// plain loop.
TEST(IntPower, ShortcutsMatchThePlainLoop) {
  struct Case {
    std::int32_t n;
    double x;
  };
  // The reference loop does all |n| steps, so exponents stay near 10000 at most. In {2001,
  // -1e-200} the second product underflows to 0 and the other 1999 factors only flip its sign,
  // ending at -0.0.
  const Case cases[] = {
      // The product stops changing, or flips between p and -p.
      {10000, 0.9}, {10001, -0.9}, {10000, -0.9}, {3001, -1.0}, {3000, -1.0},
      {-3001, -1.0}, {777, 1.0}, {99, 1.0000001}, {-99, -0.9999999},
      // Zero from the start, or once the product underflows; negative
      // factors flip its sign.
      {3, -0.0}, {4, -0.0}, {3, 0.0}, {-3, 0.0}, {2000, 0.7}, {2001, -0.7},
      {-1000, 0.5}, {2000, -1e-200}, {2001, -1e-200}, {2, 1e-200},
      {-3, 1e-200}, {-2001, -1e-200},
      // Infinite at some product: the overflow fault.
      {5, 1e300}, {1025, -2.0}, {2000, 1e200}, {-2, 1e300}, {1024, 2.0},
      // The reciprocal of a subnormal product overflows.
      {-1074, 2.0}, {-1074, 0.5}, {-1073, -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "^" << c.n);
    const PlainPower plain = PlainIntPower(c.n, c.x);
    try {
      const double value = IntPower(c.n, c.x);
      EXPECT_FALSE(plain.faulted);
      // Compared as bits because == would accept 0.0 for -0.0 and hide a lost sign.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
                std::bit_cast<std::uint64_t>(plain.value));
    } catch (const FloatingPointFault& fault) {
      EXPECT_TRUE(plain.faulted);
      EXPECT_EQ(fault.kind(), plain.kind);
    }
  }
}

TEST(Factorial, ExactUpToTwelve) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(2), 2);
  EXPECT_EQ(Factorial(5), 120);
  EXPECT_EQ(Factorial(12), 479001600);
}

// 32! holds the factor 2 exactly 16+8+4+2+1 = 31 times, so only the top bit is left, which is the
// smallest signed value. 34! holds it 32 times and leaves 0, and multiplying on keeps it 0 up to
// the largest argument.
TEST(Factorial, WrapsModuloTwoToThe32) {
  EXPECT_EQ(Factorial(13), 1932053504);
  EXPECT_EQ(Factorial(17), -288522240);
  EXPECT_EQ(Factorial(32), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Factorial(34), 0);  // 2^32 divides 34!
  EXPECT_EQ(Factorial(std::numeric_limits<std::int32_t>::max()), 0);
}

// Formulas do not show this value, as fa(-1) ends in a message.
TEST(Factorial, NegativeGivesOne) {
  EXPECT_EQ(Factorial(-1), 1);
  EXPECT_EQ(Factorial(std::numeric_limits<std::int32_t>::min()), 1);
}

}  // namespace
}  // namespace graph3d
