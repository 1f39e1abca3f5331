/*
 * Checks how formula text becomes a postfix program, and how the token reader splits encoded text.
 * The fixture compiles into a dirty program and returns the message, so an empty result means
 * success. Parameterized cases then compare the written items, as text, with the expected listing,
 * or the message with the expected one. Later tests push program length, operator nesting and
 * number size to their limits, and the last ones call ReadToken directly.
 */
#include "graph3d/expr/compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "graph3d/draw3d.h"
#include "graph3d/expr/internal/token.h"
#include "graph3d/expr/messages.h"
#include "graph3d/fault.h"
#include "tests/support/postfix_listing.h"
#include "tests/support/formula_case.h"

namespace graph3d {
namespace {

using test::PrintTo;

using test::EndsCleanly;
using test::Listing;

class CompilerTest : public ::testing::Test {
 protected:
  // Compiles into a program that starts out full of garbage, so that a
  // missing end marker would show.
  std::string Compile(const std::string& formula) {
    for (PostfixItem& slot : program.items) slot = {'?', 7.0};
    // With a leftover message in place, an empty result proves that the compiler cleared the
    // string rather than left it untouched.
    errorText = "stale";
    CompileExpression(formula, errorText, program);
    return errorText;
  }

  // Never handed to the compiler; it only lets a test show that a variable's current value stays
  // out of the program.
  TDraw3D draw;
  PostfixProgram program;
  std::string errorText;
};

// In a listing "$" marks a number, a capital letter a variable, and "neg" the unary minus; an
// empty listing means a program without items.
struct ProgramCase {
  std::string formula;
  std::string listing;
};

class CompilerProgram : public CompilerTest,
                        public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(CompilerProgram, Listing) {
  // ASSERT ends the case on a compile error, so only accepted formulas have their listing
  // compared.
  ASSERT_EQ(Compile(GetParam().formula), "");
  EXPECT_EQ(Listing(program), GetParam().listing);
  EXPECT_TRUE(EndsCleanly(program));
}

// The inner minus is applied after x^2 but before the subtraction, while the outer one waits for
// the whole product and so comes last.
INSTANTIATE_TEST_SUITE_P(
    DefaultFormula, CompilerProgram,
    ::testing::Values(ProgramCase{"-4*exp(-x^2-y^2)",
                                  "$4 X $2 ^ neg Y $2 ^ - exp * neg"}));

// Operators of equal rank group from the left, the power included: 2^3^2 is (2^3)^2 = 64, not 2^9
// = 512.
INSTANTIATE_TEST_SUITE_P(
    Precedence, CompilerProgram,
    ::testing::Values(ProgramCase{"2^3^2", "$2 $3 ^ $2 ^"},
                      ProgramCase{"x-y-z", "X Y - Z -"},
                      ProgramCase{"x/y*z", "X Y / Z *"},
                      ProgramCase{"x+y*z", "X Y Z * +"},
                      ProgramCase{"x*y+z", "X Y * Z +"},
                      ProgramCase{"x*y^z", "X Y Z ^ *"},
                      ProgramCase{"x^y*z", "X Y ^ Z *"},
                      ProgramCase{"(x+y)*z", "X Y + Z *"},
                      ProgramCase{"x*(y+z)", "X Y Z + *"}));

// Unary minus binds below ^ * / and above + -.
INSTANTIATE_TEST_SUITE_P(
    UnaryMinus, CompilerProgram,
    ::testing::Values(ProgramCase{"-x^2", "X $2 ^ neg"},
                      ProgramCase{"-x*y", "X Y * neg"},
                      ProgramCase{"-x/y", "X Y / neg"},
                      ProgramCase{"-x+y", "X neg Y +"},
                      ProgramCase{"-x-y", "X neg Y -"},
                      ProgramCase{"x*(-y)", "X Y neg *"},
                      ProgramCase{"-(-x)", "X neg neg"},
                      ProgramCase{"+x", "X"}));

// A function is written right after its argument, so sin(x)^2 squares the sine and not x.
INSTANTIATE_TEST_SUITE_P(
    Functions, CompilerProgram,
    ::testing::Values(ProgramCase{"sin(x)^2", "X sin $2 ^"},
                      ProgramCase{"2^sin(x)", "$2 X sin ^"},
                      ProgramCase{"sin(cos(x))", "X cos sin"},
                      ProgramCase{"-sin(x)", "X sin neg"},
                      ProgramCase{"sqrt(x)*sqr(y)", "X sqrt Y sqr *"},
                      ProgramCase{"fa(3)+abs(x)", "$3 fa X abs +"},
                      ProgramCase{"ln(x)-exp(y)", "X ln Y exp -"},
                      ProgramCase{"tan(x)/arctan(y)", "X tan Y arctan /"},
                      ProgramCase{"arcsin(x)+arccos(y)",
                                  "X arcsin Y arccos +"},
                      ProgramCase{"sin(x+y)", "X Y + sin"}));

// A comma works as a decimal point, and extra zeros vanish because the slot keeps the value, not
// the text. The 30-digit number is rounded to a double.
INSTANTIATE_TEST_SUITE_P(
    Operands, CompilerProgram,
    ::testing::Values(ProgramCase{"pi", "$3.141592653589793"},
                      ProgramCase{"x", "X"},
                      ProgramCase{"k+n+r+s+t+z", "K N + R + S + T + Z +"},
                      ProgramCase{"0,25", "$0.25"},
                      ProgramCase{"007.50", "$7.5"},
                      ProgramCase{"0.1", "$0.1"},
                      ProgramCase{"123456789012345678901234567890",
                                  "$1.2345678901234568e+29"}));

// Accepted here; the evaluator refuses them.
INSTANTIATE_TEST_SUITE_P(
    LeftToEvaluator, CompilerProgram,
    ::testing::Values(ProgramCase{"2pi", "$2 $3.141592653589793"},
                      ProgramCase{"(x)(y)", "X Y"},
                      ProgramCase{"x+", "X +"}, ProgramCase{"*x", "X *"},
                      ProgramCase{"sin()", "sin"}, ProgramCase{"-", "neg"},
                      ProgramCase{"()", ""}, ProgramCase{"+", ""}));

// The slot names the variable and its value stays 0, so one compiled program can be evaluated for
// many values of x.
TEST_F(CompilerTest, VariableSlotsCarryTheLetterNotAValue) {
  draw.VarX = 5.0;
  ASSERT_EQ(Compile("x"), "");
  EXPECT_EQ(program.items[0].code, 'X');
  EXPECT_EQ(program.items[0].value, 0.0);
}

struct RejectionCase {
  std::string formula;
  std::string message;
};

class CompilerRejects : public CompilerTest,
                        public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(CompilerRejects, Formula) {
  EXPECT_EQ(Compile(GetParam().formula), GetParam().message);
}

// In ")x(" the parentheses match in number but not in order, so counting them would not be enough.
// Empty text is refused, although "()" compiles to an empty program.
INSTANTIATE_TEST_SUITE_P(
    Messages, CompilerRejects,
    ::testing::Values(RejectionCase{"1..2", message::kBadNumber},
                      RejectionCase{"1.2.3", message::kBadNumber},
                      RejectionCase{"x+1.2.3*y", message::kBadNumber},
                      RejectionCase{")x(", message::kBadExpression},
                      RejectionCase{"x)+(y", message::kBadExpression},
                      RejectionCase{"", message::kBadExpression},
                      RejectionCase{"sin x", message::kBadExpression},
                      RejectionCase{"(x", message::kBadExpression}));

TEST_F(CompilerTest, SuccessClearsAnEarlierMessage) {
  ASSERT_EQ(Compile("1..2"), message::kBadNumber);
  // Called directly because Compile would first replace the real message with "stale".
  CompileExpression("x", errorText, program);
  EXPECT_EQ(errorText, "");
}

// x+x+...: one item for the first x and two for each further "+x".
std::string SumOfXs(int terms) {
  std::string formula = "x";
  for (int i = 1; i < terms; ++i) formula += "+x";
  return formula;
}

TEST_F(CompilerTest, TwoHundredFiftyFiveItemsFitWithAnEndMarker) {
  // 128 terms give 1 + 2 * 127 = 255 items in slots 0 to 254, which leaves slot 255 for the end
  // marker.
  ASSERT_EQ(Compile(SumOfXs(128)), "");
  EXPECT_EQ(program.items[254].code, '+');
  EXPECT_EQ(program.items[255].code, code::kEnd);
  EXPECT_TRUE(EndsCleanly(program));
}

TEST_F(CompilerTest, TwoHundredFiftySixItemsAreRejected) {
  // The 256th item would come from the pops at the end of the text.
  EXPECT_EQ(Compile("-" + SumOfXs(128)), message::kBadExpression);
  // 129 terms need 1 + 2 * 128 = 257 items, and here the 256th is the last x, not an operator.
  EXPECT_EQ(Compile(SumOfXs(129)), message::kBadExpression);
}

// Each opening must contain exactly one "(", since one ")" is added per level: depth 2 with "sin("
// gives "sin(sin(x))".
std::string Nested(int depth, const std::string& opening) {
  std::string formula;
  for (int i = 0; i < depth; ++i) formula += opening;
  formula += "x";
  formula += std::string(depth, ')');
  return formula;
}

TEST_F(CompilerTest, OperatorStackHoldsTwoHundredFiftyFiveEntries) {
  ASSERT_EQ(Compile(Nested(255, "(")), "");
  // Parentheses take room on the stack but leave no items in the program.
  EXPECT_EQ(Listing(program), "X");
  EXPECT_EQ(Compile(Nested(256, "(")), message::kBadExpression);
  // A function and its "(" take two entries each.
  EXPECT_EQ(Compile(Nested(128, "sin(")), message::kBadExpression);
  // "-(" also takes two entries: 127 levels use 254 and fit, 128 need 256. The program would hold
  // only 129 items, so it is the stack that runs out.
  ASSERT_EQ(Compile(Nested(127, "-(")), "");
  EXPECT_EQ(Compile(Nested(128, "-(")), message::kBadExpression);
}

// Overflow is reported by an exception, not through the message string, so callers must handle
// both ways of failing.
TEST_F(CompilerTest, NumberTooBigForADoubleIsTheOverflowFault) {
  const std::string huge = "1" + std::string(400, '0');
  try {
    Compile("x+" + huge);
    // Without this line the test would pass if nothing were thrown.
    FAIL() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::kOverflow);
    EXPECT_STREQ(fault.what(), "Floating point overflow");
  }
}

// 10^-401 lies far below the smallest subnormal double, so it becomes 0 with neither a message nor
// a fault.
TEST_F(CompilerTest, NumberTooSmallForADoubleIsZero) {
  ASSERT_EQ(Compile("0." + std::string(400, '0') + "1"), "");
  EXPECT_EQ(Listing(program), "$0");
}

// Positions count from 1, and the length tells the caller how far to step to the next token.
TEST(ReadToken, ReadsNumbersWhole) {
  const std::string encoded = "12.5*X";
  const Token number = ReadToken(encoded, 1);
  EXPECT_TRUE(number.found);
  EXPECT_EQ(number.kind, code::kNumber);
  EXPECT_EQ(number.value, 12.5);
  EXPECT_EQ(number.length, 4);

  // Position 3 is the decimal point, so ".5" is read as a number of its own; stepping by less than
  // the full length would split a number this way.
  const Token inside = ReadToken(encoded, 3);  // from the middle on
  EXPECT_EQ(inside.kind, code::kNumber);
  EXPECT_EQ(inside.value, 0.5);
  EXPECT_EQ(inside.length, 2);
}

TEST(ReadToken, OtherCharactersAreTheirOwnKind) {
  // In encoded text a function is a single byte, here the one for sin, so it is read like any
  // other one-character token.
  const std::string encoded = "X*\xC8(";
  EXPECT_EQ(ReadToken(encoded, 1).kind, 'X');
  EXPECT_EQ(ReadToken(encoded, 2).kind, '*');
  EXPECT_EQ(ReadToken(encoded, 3).kind, code::kSin);
  EXPECT_EQ(ReadToken(encoded, 4).kind, '(');
}

TEST(ReadToken, BadNumberAndEndOfText) {
  const std::string encoded = "1.2.3";
  const Token bad = ReadToken(encoded, 1);
  EXPECT_TRUE(bad.found);
  EXPECT_EQ(bad.kind, code::kBadNumber);
  // The malformed number is taken as one token of all five characters, not cut at the second
  // point.
  EXPECT_EQ(bad.length, 5);

  // Position 6 is just past the five characters and 0 lies before the first; both give "not found"
  // rather than a fault, as does empty text.
  EXPECT_FALSE(ReadToken(encoded, 6).found);
  EXPECT_FALSE(ReadToken("", 1).found);
  EXPECT_FALSE(ReadToken(encoded, 0).found);
}

}  // namespace
}  // namespace graph3d
