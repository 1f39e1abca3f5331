// The compiled formula: 256 slots of a code byte and a double, the items
// first and end markers after them. A plain value, copied whole.
#pragma once

#include <array>
#include <cstdint>

namespace graph3d {

// Codes of the encoded formula text and of program slots besides the
// operator characters "+-*/^", the variable letters KNRSTXYZ, "(" and ")".
namespace code {
inline constexpr unsigned char kNumber = '$';
inline constexpr unsigned char kBadNumber = '#';
inline constexpr unsigned char kEnd = '%';
inline constexpr unsigned char kPi = 'P';  // in the encoded text only
inline constexpr unsigned char kUnaryMinus = 0xC7;
inline constexpr unsigned char kSin = 0xC8;
inline constexpr unsigned char kCos = 0xC9;
inline constexpr unsigned char kExp = 0xCA;
inline constexpr unsigned char kLn = 0xCB;
inline constexpr unsigned char kArcTan = 0xCC;
inline constexpr unsigned char kTan = 0xCD;
inline constexpr unsigned char kSqr = 0xCE;
inline constexpr unsigned char kSqrt = 0xCF;
inline constexpr unsigned char kAbs = 0xD0;
inline constexpr unsigned char kArcSin = 0xD1;
inline constexpr unsigned char kArcCos = 0xD2;
inline constexpr unsigned char kFactorial = 0xD3;

inline constexpr bool IsFunction(unsigned char c) {
  return c >= kSin && c <= kFactorial;
}
inline constexpr bool IsUnaryOperation(unsigned char c) {
  return c >= kUnaryMinus && c <= kFactorial;
}

// Only the modern language writes the codes below.
// Functions of one value.
inline constexpr unsigned char kFloor = 0xD4;
inline constexpr unsigned char kCeil = 0xD5;
inline constexpr unsigned char kRound = 0xD6;
inline constexpr unsigned char kSign = 0xD7;
inline constexpr unsigned char kSinh = 0xD8;
inline constexpr unsigned char kCosh = 0xD9;
inline constexpr unsigned char kTanh = 0xDA;
inline constexpr unsigned char kLog10 = 0xDB;
inline constexpr unsigned char kLog2 = 0xDC;
inline constexpr unsigned char kCbrt = 0xDD;
// Operations on two values: the first pushed is the left operand.
inline constexpr unsigned char kMin = 0xE0;
inline constexpr unsigned char kMax = 0xE1;
inline constexpr unsigned char kAtan2 = 0xE2;  // atan2(first, second)
inline constexpr unsigned char kHypot = 0xE3;
inline constexpr unsigned char kMod = 0xE4;
inline constexpr unsigned char kLess = 0xE5;
inline constexpr unsigned char kLessEqual = 0xE6;
inline constexpr unsigned char kGreater = 0xE7;
inline constexpr unsigned char kGreaterEqual = 0xE8;
inline constexpr unsigned char kEqual = 0xE9;
inline constexpr unsigned char kNotEqual = 0xEA;
// if(c, a, b) as "c kIf a kElse b kEndIf": kIf takes c and, when it is 0,
// goes on as many slots further on as its value says (just after kElse);
// kElse goes on as many slots further on as its value says (at kEndIf).
// Only the branch taken is evaluated.
inline constexpr unsigned char kIf = 0xF0;
inline constexpr unsigned char kElse = 0xF1;
inline constexpr unsigned char kEndIf = 0xF2;
// A parameter not yet given its value; the value is its index in the
// compiled formula's list. Binding turns each into a number slot, so no
// evaluator ever runs one (both treat it as a code no compiler writes).
inline constexpr unsigned char kParameter = 0xF8;
}  // namespace code

inline constexpr int kProgramSlots = 256;

struct PostfixItem {
  unsigned char code = 0;
  double value = 0.0;  // the operand of a "$" slot, 0 elsewhere
};

struct PostfixProgram {
  std::array<PostfixItem, kProgramSlots> items{};
};

}  // namespace graph3d
