/*
 * Checks how a typed formula becomes the compact text that later stages read: names turn into
 * single code bytes, letters into capitals, and a decimal comma into a point. NormalizeExpression
 * either gives that text or no value at all, and the two fixtures split along this line, one
 * comparing encodings and the other expecting a refusal. The accepted cases include formulas that
 * make no sense yet, because this step looks mainly at characters and their neighbours. Expected
 * texts are put together from the byte constants, which therefore have to match the encoder's.
 */
#include "graph3d/expr/normalizer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/formula_case.h"

namespace graph3d {
namespace {

using test::PrintTo;

// The code bytes, as pieces to build expected encodings from.
const std::string kNeg = "\xC7";
// The codes are separate strings joined with + because a hexadecimal escape in C++ takes in as
// many hex digits as follow it: "\xC7" written together with "4*" in one literal would be read as
// \xC74.
const std::string kSin = "\xC8";
const std::string kCos = "\xC9";
const std::string kExp = "\xCA";
const std::string kLn = "\xCB";
const std::string kArcTan = "\xCC";
const std::string kTan = "\xCD";
const std::string kSqr = "\xCE";
const std::string kSqrt = "\xCF";
const std::string kAbs = "\xD0";
const std::string kArcSin = "\xD1";
const std::string kArcCos = "\xD2";
const std::string kFa = "\xD3";

struct EncodingCase {
  std::string formula;
  std::string encoded;
};

class NormalizerEncodes : public ::testing::TestWithParam<EncodingCase> {};

// The result is compared as an optional: a refused formula is unequal to any string, so it fails
// the test without being dereferenced.
TEST_P(NormalizerEncodes, Formula) {
  EXPECT_EQ(NormalizeExpression(GetParam().formula), GetParam().encoded);
}

// Three minus signs, two encodings: the one at the start and the one after "(" become kNeg, while
// the one between X^2 and Y^2 stays "-".
INSTANTIATE_TEST_SUITE_P(
    DefaultFormula, NormalizerEncodes,
    ::testing::Values(EncodingCase{"-4*exp(-x^2-y^2)",
                                   kNeg + "4*" + kExp + "(" + kNeg +
                                       "X^2-Y^2)"}));

INSTANTIATE_TEST_SUITE_P(
    CaseAndComma, NormalizerEncodes,
    ::testing::Values(EncodingCase{"Sin(X)", kSin + "(X)"},
                      EncodingCase{"sin(x)", kSin + "(X)"},
                      EncodingCase{"sIn(X)", kSin + "(X)"},
                      EncodingCase{"0,5*x", "0.5*X"},
                      EncodingCase{"1,25", "1.25"}));

// Here sqr and sqrt need different codes although one name begins the other. A constant may follow
// a number directly, so 2pi gives "2P"; the name pi shrinks to one capital, not to a code byte.
INSTANTIATE_TEST_SUITE_P(
    EveryName, NormalizerEncodes,
    ::testing::Values(EncodingCase{"sin(x)", kSin + "(X)"},
                      EncodingCase{"cos(x)", kCos + "(X)"},
                      EncodingCase{"exp(x)", kExp + "(X)"},
                      EncodingCase{"ln(x)", kLn + "(X)"},
                      EncodingCase{"arctan(x)", kArcTan + "(X)"},
                      EncodingCase{"tan(x)", kTan + "(X)"},
                      EncodingCase{"sqr(x)", kSqr + "(X)"},
                      EncodingCase{"sqrt(x)", kSqrt + "(X)"},
                      EncodingCase{"abs(x)", kAbs + "(X)"},
                      EncodingCase{"arcsin(x)", kArcSin + "(X)"},
                      EncodingCase{"arccos(x)", kArcCos + "(X)"},
                      EncodingCase{"fa(x)", kFa + "(X)"},
                      EncodingCase{"pi", "P"},
                      EncodingCase{"2pi", "2P"},
                      EncodingCase{"sin(pi)", kSin + "(P)"},
                      EncodingCase{"sqrt(s*r)", kSqrt + "(S*R)"},
                      EncodingCase{"sin(cos(x))", kSin + "(" + kCos + "(X))"}));

// These eight letters stand for themselves as capitals, so s and r inside a formula are not taken
// for the start of a function's name.
INSTANTIATE_TEST_SUITE_P(
    Variables, NormalizerEncodes,
    ::testing::Values(EncodingCase{"k", "K"}, EncodingCase{"n", "N"},
                      EncodingCase{"r", "R"}, EncodingCase{"s", "S"},
                      EncodingCase{"t", "T"}, EncodingCase{"x", "X"},
                      EncodingCase{"y", "Y"}, EncodingCase{"z", "Z"},
                      EncodingCase{"s*n", "S*N"}, EncodingCase{"s+r", "S+R"},
                      EncodingCase{"x*y", "X*Y"}));

// A sign is unary at the very start and right after "(", nowhere else.
INSTANTIATE_TEST_SUITE_P(
    Signs, NormalizerEncodes,
    ::testing::Values(EncodingCase{"+x", "X"}, EncodingCase{"(+x)", "(X)"},
                      EncodingCase{"-x", kNeg + "X"},
                      EncodingCase{"(-x)", "(" + kNeg + "X)"},
                      EncodingCase{"x*(-y)", "X*(" + kNeg + "Y)"},
                      EncodingCase{"x^(-2)", "X^(" + kNeg + "2)"},
                      EncodingCase{"x-y", "X-Y"}, EncodingCase{"x+y", "X+Y"},
                      EncodingCase{"-", kNeg}, EncodingCase{"+", ""}));

// Let through here, refused later by the compiler or the evaluator.
INSTANTIATE_TEST_SUITE_P(
    PassedOn, NormalizerEncodes,
    ::testing::Values(EncodingCase{"x+", "X+"}, EncodingCase{"*x", "*X"},
                      EncodingCase{"1..2", "1..2"},
                      EncodingCase{"1.2.3", "1.2.3"},
                      EncodingCase{")x(", ")X("}, EncodingCase{"()", "()"},
                      EncodingCase{"sin()", kSin + "()"},
                      EncodingCase{"(x)(y)", "(X)(Y)"},
                      EncodingCase{"x2", "X2"},
                      EncodingCase{"pi(x)", "P(X)"}));

class NormalizerRejects : public ::testing::TestWithParam<std::string> {};

// Only the absence of a value is checked; a refusal carries no reason here.
TEST_P(NormalizerRejects, Formula) {
  EXPECT_FALSE(NormalizeExpression(GetParam()).has_value());
}

// A blank is refused wherever it stands, and so is the empty formula. "\xC7x" shows that a code
// byte typed by the user is not let through as if it were a sign already encoded.
INSTANTIATE_TEST_SUITE_P(
    Characters, NormalizerRejects,
    ::testing::Values("", " x", "x y", "sin x", "x ", "d", "g*x", "x\xE1",
                      "\xC7x", "x;y", "x=1", "[x]", "x!"));

// A point may not begin or end the formula, nor touch a letter, an operator or a parenthesis. Two
// points side by side are not caught by this, which is why "1..2" is among the accepted cases.
INSTANTIATE_TEST_SUITE_P(
    Points, NormalizerRejects,
    ::testing::Values(".5", "5.", "x+.5", "x.5", "5.x", "(.5)", "."));

// A run of letters must be one known name as a whole, so sinx and sinpi are refused and not split.
// A function needs its "(" directly behind it, which rules out "sqrt2" and "sin (x)". Typing p
// alone fails although pi is encoded as P.
INSTANTIATE_TEST_SUITE_P(
    LetterRuns, NormalizerRejects,
    ::testing::Values("1e5", "1.5E-3", "xy", "sinx", "sin", "sqrt2",
                      "sin (x)", "pix", "e", "a", "c", "f", "l", "p", "e(x)",
                      "b", "i", "o", "q", "x*b", "cosh(x)", "log(x)",
                      "arc(x)", "sinpi(x)"));

// An operator may not be followed by another operator or by ")". The end of the text is no such
// follower, so "x+" passes while "x+)" does not.
INSTANTIATE_TEST_SUITE_P(
    OperatorFollowers, NormalizerRejects,
    ::testing::Values("x*-y", "x^-2", "x--y", "x+)", "x++y", "x/*y",
                      "-+x", "(x^)", "x^^2"));

// What counts is that as many parentheses open as close, not their order: these cases are uneven,
// while ")x(" is even and passes.
INSTANTIATE_TEST_SUITE_P(Parentheses, NormalizerRejects,
                         ::testing::Values("(x", "x)", "((x)", "sin(x"));

}  // namespace
}  // namespace graph3d
