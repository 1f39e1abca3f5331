#include "tests/support/postfix_listing.h"

#include <charconv>
#include <cstdio>

namespace graph3d::test {
namespace {

// A slot's value that is a whole number (a jump's distance, a
// parameter's index).
std::string Index(double value) {
  return std::to_string(static_cast<long long>(value));
}

std::string NameOf(const PostfixItem& item) {
  switch (item.code) {
    case code::kNumber: {
      char text[32];
      const auto result = std::to_chars(text, text + sizeof text, item.value);
      return "$" + std::string(text, result.ptr);
    }
    case code::kUnaryMinus: return "neg";
    case code::kSin: return "sin";
    case code::kCos: return "cos";
    case code::kExp: return "exp";
    case code::kLn: return "ln";
    case code::kArcTan: return "arctan";
    case code::kTan: return "tan";
    case code::kSqr: return "sqr";
    case code::kSqrt: return "sqrt";
    case code::kAbs: return "abs";
    case code::kArcSin: return "arcsin";
    case code::kArcCos: return "arccos";
    case code::kFactorial: return "fa";
    case code::kFloor: return "floor";
    case code::kCeil: return "ceil";
    case code::kRound: return "round";
    case code::kSign: return "sign";
    case code::kSinh: return "sinh";
    case code::kCosh: return "cosh";
    case code::kTanh: return "tanh";
    case code::kLog10: return "log10";
    case code::kLog2: return "log2";
    case code::kCbrt: return "cbrt";
    case code::kMin: return "min";
    case code::kMax: return "max";
    case code::kAtan2: return "atan2";
    case code::kHypot: return "hypot";
    case code::kMod: return "mod";
    case code::kLess: return "<";
    case code::kLessEqual: return "<=";
    case code::kGreater: return ">";
    case code::kGreaterEqual: return ">=";
    case code::kEqual: return "==";
    case code::kNotEqual: return "!=";
    case code::kIf: return "if:+" + Index(item.value);
    case code::kElse: return "else:+" + Index(item.value);
    case code::kEndIf: return "endif";
    case code::kParameter: return "param:" + Index(item.value);
    default:
      break;
  }
  if (item.code >= 0x21 && item.code < 0x7F) {
    return std::string(1, static_cast<char>(item.code));
  }
  char text[8];
  std::snprintf(text, sizeof text, "<%02X>", item.code);
  return text;
}

}  // namespace

std::string Listing(const PostfixProgram& program) {
  std::string listing;
  for (const PostfixItem& item : program.items) {
    if (item.code == code::kEnd) break;
    if (!listing.empty()) listing += ' ';
    listing += NameOf(item);
  }
  return listing;
}

bool EndsCleanly(const PostfixProgram& program) {
  bool ended = false;
  for (const PostfixItem& item : program.items) {
    if (item.code == code::kEnd) ended = true;
    if (ended && (item.code != code::kEnd || item.value != 0.0)) return false;
  }
  return ended;
}

}  // namespace graph3d::test
