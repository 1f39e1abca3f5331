// The modern language's grammar: the programs its binding gives, the
// classic language's formulas compiled to the classic programs, and the
// errors with their columns.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "graph3d/expr/compiler.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "tests/support/formula_case.h"
#include "tests/support/postfix_listing.h"

namespace graph3d {
namespace {

using test::EndsCleanly;
using test::Listing;
using test::PrintTo;

// Returns the error text, which is empty on success. The variables are fixed to x and y, so any
// other name that is not built in becomes a parameter.
std::string CompileModern(const std::string& formula, ModernFormula& compiled) {
  return CompileModernFormula(formula, modern::kSurfaceVariables, compiled);
}

struct ListingCase {
  std::string formula;
  std::string listing;
};

class ModernProgram : public ::testing::TestWithParam<ListingCase> {};

// A listing writes the program in the order it runs: $ marks a constant, X and Y are the
// variables, and an operator follows its operands.
TEST_P(ModernProgram, Listing) {
  ModernFormula compiled;
  ASSERT_EQ(CompileModern(GetParam().formula, compiled), "");
  EXPECT_EQ(Listing(compiled.program), GetParam().listing);
  EXPECT_TRUE(EndsCleanly(compiled.program));
}

// Powers group to the left, so 2^3^2 is (2^3)^2 = 64. A leading sign covers a whole product or
// power: -x*y negates X Y *, while -x+y negates X alone. After an operator the sign takes in a
// following power but no product: x*-y^2 is x*(-(y^2)), and x^-y*2 is (x^(-y))*2.
INSTANTIATE_TEST_SUITE_P(
    Binding, ModernProgram,
    ::testing::Values(ListingCase{"2^3^2", "$2 $3 ^ $2 ^"},
                      ListingCase{"-x^2", "X $2 ^ neg"},
                      ListingCase{"-x*y", "X Y * neg"},
                      ListingCase{"-x+y", "X neg Y +"},
                      ListingCase{"+x", "X"},
                      ListingCase{"x*-y^2", "X Y $2 ^ neg *"},
                      ListingCase{"x^-y^2", "X Y $2 ^ neg ^"},
                      ListingCase{"x^-y*2", "X Y neg ^ $2 *"},
                      ListingCase{"x - -y", "X Y neg -"},
                      ListingCase{"x+1 < y*2", "X $1 + Y $2 * <"},
                      ListingCase{"-x < y", "X neg Y <"},
                      ListingCase{"(x <= y) == 1", "X Y <= $1 =="}));

// Jumps count slots from the jump itself. In "X $0 > if:+3 $1 else:+2 $2 endif" the if stands in
// slot 3, so a false condition goes to slot 6, which is $2; the else in slot 5 goes to endif in
// slot 7. A min of three arguments becomes two steps of two. A and a share parameter 0, the number
// being the place of first use.
INSTANTIATE_TEST_SUITE_P(
    Calls, ModernProgram,
    ::testing::Values(
        ListingCase{"atan2(y, x)", "Y X atan2"},
        ListingCase{"min(x, y, 1)", "X Y min $1 min"},
        ListingCase{"SIN(x) + Floor(y)", "X sin Y floor +"},
        ListingCase{"if(x > 0, 1, 2)", "X $0 > if:+3 $1 else:+2 $2 endif"},
        ListingCase{"if(x, if(y, 1, 2), 3)",
                    "X if:+8 Y if:+3 $1 else:+2 $2 endif else:+2 $3 endif"},
        ListingCase{"a*x + A - b", "param:0 X * param:0 + param:1 -"}));

// Slot by slot, each value to the bit (a slot's padding bytes are no part
// of the program).
bool SameSlots(const PostfixProgram& a, const PostfixProgram& b) {
  // The loop covers all kProgramSlots slots, those behind the program's end included, so both
  // compilers must leave the unused slots alike. Comparing bits tells 0.0 from -0.0 and lets a NaN
  // equal itself, which == on doubles would not.
  for (int i = 0; i < kProgramSlots; ++i) {
    if (a.items[i].code != b.items[i].code ||
        std::bit_cast<std::uint64_t>(a.items[i].value) !=
            std::bit_cast<std::uint64_t>(b.items[i].value)) {
      return false;
    }
  }
  return true;
}

// Every formula the classic language accepts and evaluates (over x and y,
// with a decimal point) compiles to the very same program.
class ClassicFormula : public ::testing::TestWithParam<const char*> {};

// The classic compiler has to accept the formula first; otherwise two failed compilations could be
// compared as if they were programs.
TEST_P(ClassicFormula, CompilesToTheClassicProgram) {
  PostfixProgram classic;
  std::string errorText;
  CompileExpression(GetParam(), errorText, classic);
  ASSERT_EQ(errorText, "");
  ModernFormula modern;
  ASSERT_EQ(CompileModern(GetParam(), modern), "");
  EXPECT_TRUE(SameSlots(classic, modern.program))
      << Listing(classic) << " against " << Listing(modern.program);
}

// The long number and 0.1 have no exact double, so they check that both compilers round a decimal
// text to the same bits.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ClassicFormula,
    ::testing::Values("-4*exp(-x^2-y^2)", "sin(x)*cos(y)",
                      "sqrt(x^2+y^2)+ln(abs(x)+1)", "2^3^2", "-x^2",
                      "-x*y+y", "x/y*x", "(x+y)*x", "x*(-y)", "-(-x)", "+x",
                      "(+x)", "sin(x)^2", "2^sin(x)", "sin(cos(x))", "-sin(x)",
                      "sqrt(x)*sqr(y)", "fa(3)+abs(x)", "ln(x)-exp(y)",
                      "tan(x)/arctan(y)", "arcsin(x)+arccos(y)", "PI*x",
                      "007.50*X", "x^(-2)", "(-2)^2", "((x))",
                      "-x^y^2*y-x/(-y)", "0.1+123456789012345678901234567890"));

struct ErrorCase {
  std::string formula;
  std::string error;
};

class ModernError : public ::testing::TestWithParam<ErrorCase> {};

// Columns count from 1 and point at the first character that cannot be used. When the text ends
// too early that is one past the end: "(x + y" has six characters and gives column 7.
TEST_P(ModernError, NamesItsColumn) {
  ModernFormula compiled;
  EXPECT_EQ(CompileModern(GetParam().formula, compiled), GetParam().error);
}

// The structure of a call is checked before its name: "f(x, y" reports the missing parenthesis and
// not that f is unknown.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ModernError,
    ::testing::Values(
        ErrorCase{"", "column 1: empty formula"},
        ErrorCase{"  \t", "column 1: empty formula"},
        ErrorCase{"(x + y", "column 7: ')' expected"},
        ErrorCase{"(x y)", "column 4: ')' expected"},
        ErrorCase{"x)", "column 2: ')' without '('"},
        ErrorCase{"x +", "column 4: operand expected"},
        ErrorCase{"* x", "column 1: operand expected"},
        ErrorCase{"sin(,x)", "column 5: operand expected"},
        ErrorCase{"2 x", "column 3: operator expected"},
        ErrorCase{"2pi", "column 2: operator expected"},
        ErrorCase{"(x)(y)", "column 4: operator expected"},
        ErrorCase{"f(x, y", "column 7: ',' or ')' expected"},
        ErrorCase{"1,5",
                  "column 2: ',' outside a function's arguments (the decimal "
                  "mark is '.')"},
        ErrorCase{"x < y < 1",
                  "column 7: comparisons do not chain; use parentheses"},
        // The classic compiler reads this as sqrt((2^y)^x+2).
        ErrorCase{"sqrt(^2y^x+2)", "column 6: operand expected"}));

// A bad number is reported at its first character, so "1.2.3 + x" gives column 1 and not the
// second point. A character of several bytes is quoted whole, as with \xC2\xB7; a byte that is no
// valid UTF-8, or a control character, is shown in hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Characters, ModernError,
    ::testing::Values(
        ErrorCase{"1.2.3 + x", "column 1: malformed number '1.2.3'"},
        ErrorCase{"x + .", "column 5: malformed number '.'"},
        ErrorCase{"2 * 1e400", "column 5: number too large"},
        ErrorCase{"x & y", "column 3: unexpected character '&'"},
        ErrorCase{"x = y", "column 3: '=' is no operator: '==' compares"},
        ErrorCase{"x \xC2\xB7 y", "column 3: unexpected character '\xC2\xB7'"},
        ErrorCase{"x\x01", "column 2: unexpected byte 0x01"},
        ErrorCase{"x\xFF", "column 2: unexpected byte 0xFF"}));

// Errors about a call point at the function's name, even when the arguments are wrong: in "1 +
// max(x)" that is column 5. The name is quoted as typed, so PI keeps its capitals.
INSTANTIATE_TEST_SUITE_P(
    Names, ModernError,
    ::testing::Values(
        ErrorCase{"2*sinx(y)", "column 3: unknown function 'sinx'"},
        ErrorCase{"sin", "column 1: function 'sin' without '(' and its arguments"},
        ErrorCase{"x(2)", "column 1: 'x' is not a function"},
        ErrorCase{"1 + PI(2)", "column 5: 'PI' is not a function"},
        ErrorCase{"sin(x, y)", "column 1: 'sin' takes 1 argument, not 2"},
        ErrorCase{"atan2(y)", "column 1: 'atan2' takes 2 arguments, not 1"},
        ErrorCase{"if(x, 1)", "column 1: 'if' takes 3 arguments, not 2"},
        ErrorCase{"1 + max(x)",
                  "column 5: 'max' takes at least 2 arguments, not 1"},
        ErrorCase{"min()", "column 1: 'min' takes at least 2 arguments, not 0"}));

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Depth 256 is the last allowed, so the 257th parenthesis or sign is named. In "x+x+..." the x's
// stand at odd columns: when the 129th comes, at column 257, 128 x's and 127 finished additions
// already fill the 255 steps. In the min case the first x is at column 5, which puts the 129th at
// 5 + 2*128 = 261. The last case is a single step and fails by the length of its text alone.
INSTANTIATE_TEST_SUITE_P(
    Limits, ModernError,
    ::testing::Values(
        ErrorCase{Repeated("(", 300) + "x" + Repeated(")", 300),
                  "column 257: formula nested too deeply"},
        ErrorCase{Repeated("-", 300) + "x",
                  "column 257: formula nested too deeply"},
        // 256 x's and 255 '+', one node each.
        ErrorCase{"x" + Repeated("+x", 255),
                  "column 257: formula too long: more than 255 steps"},
        // 200 arguments and 199 steps of min in 201 nodes: the 129th x
        // has no room.
        ErrorCase{"min(x" + Repeated(",x", 199) + ")",
                  "column 261: formula too long: more than 255 steps"},
        ErrorCase{Repeated(" ", 65536) + "x",
                  "column 65537: formula too long"}));

// The formula "x" is valid, so the third variable alone causes the failure. It is thrown and not
// returned as text, because a user typing a formula could not correct it.
TEST(ModernCompiler, MoreThanTwoVariablesIsAMistakeOfTheCaller) {
  const std::string_view three[] = {"x", "y", "z"};
  ModernFormula compiled;
  EXPECT_THROW(CompileModernFormula("x", three, compiled),
               std::invalid_argument);
}

}  // namespace
}  // namespace graph3d
