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
