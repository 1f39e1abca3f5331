#include "graph3d/expr/modern_tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <system_error>

#include "graph3d/expr/modern_language.h"

namespace graph3d::modern {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

int ColumnOf(std::size_t at) { return static_cast<int>(at) + 1; }

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts `text`, or 0.
std::size_t MultiByteLength(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
      (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
    return 0;
  }
  return length;
}

FormulaError Unexpected(std::string_view formula, std::size_t at) {
  const char c = formula[at];
  if (c == '=') return {ColumnOf(at), "'=' is no operator: '==' compares"};
  if (c > ' ' && c < 0x7F) {
    return {ColumnOf(at), std::string("unexpected character '") + c + "'"};
  }
  if (const std::size_t length = MultiByteLength(formula.substr(at))) {
    return {ColumnOf(at), "unexpected character '" +
                              std::string(formula.substr(at, length)) + "'"};
  }
  char text[40];
  std::snprintf(text, sizeof text, "unexpected byte 0x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(c)));
  return {ColumnOf(at), text};
}

// The longest operator spelling at `at`, or 0.
std::size_t OperatorLength(std::string_view formula, std::size_t at) {
  std::size_t longest = 0;
  for (const BinaryOperator& op : kBinaryOperators) {
    if (formula.substr(at, op.spelling.size()) == op.spelling) {
      longest = std::max(longest, op.spelling.size());
    }
  }
  return longest;
}

// Whether a number whose double is out of range is too large (rather than
// too small, which makes it 0): the place of its first nonzero digit and
// its exponent say how many digits stand before the point. The two limits
// lie hundreds of places apart, so this estimate cannot mistake one for
// the other.
bool IsTooLarge(std::string_view mantissa, std::string_view exponent) {
  long long power = 0;  // saturated: an exponent of any length is fine
  bool negative = false;
  for (const char c : exponent) {
    if (c == '-') negative = true;
    if (IsDigit(c)) power = std::min(power * 10 + (c - '0'), 1000000000LL);
  }
  if (negative) power = -power;
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  for (std::size_t k = 0; k < mantissa.size(); ++k) {
    if (!IsDigit(mantissa[k]) || mantissa[k] == '0') continue;
    const long long place = k < point ? static_cast<long long>(point - k - 1)
                                      : -static_cast<long long>(k - point);
    return place + power >= 0;
  }
  return false;
}

// The number at `at`: digits and at most one point (a digit somewhere),
// then perhaps "e" or "E", a sign and digits. An "e" without digits after
// it is not the number's: "2e" is 2 followed by the name e.
std::optional<FormulaError> ReadNumber(std::string_view formula,
                                       std::size_t at, Token& token) {
  std::size_t end = at;
  while (end < formula.size() && (IsDigit(formula[end]) || formula[end] == '.')) {
    ++end;
  }
  const std::string_view mantissa = formula.substr(at, end - at);
  const bool hasDigit =
      std::any_of(mantissa.begin(), mantissa.end(), IsDigit);
  if (!hasDigit || std::count(mantissa.begin(), mantissa.end(), '.') > 1) {
    return FormulaError{ColumnOf(at),
                        "malformed number '" + std::string(mantissa) + "'"};
  }
  std::string_view exponent;
  if (end < formula.size() && (formula[end] == 'e' || formula[end] == 'E')) {
    std::size_t digits = end + 1;
    if (digits < formula.size() &&
        (formula[digits] == '+' || formula[digits] == '-')) {
      ++digits;
    }
    if (digits < formula.size() && IsDigit(formula[digits])) {
      std::size_t exponentEnd = digits;
      while (exponentEnd < formula.size() && IsDigit(formula[exponentEnd])) {
        ++exponentEnd;
      }
      exponent = formula.substr(end + 1, exponentEnd - end - 1);
      end = exponentEnd;
    }
  }
  token.kind = TokenKind::kNumber;
  token.text = formula.substr(at, end - at);
  const char* first = token.text.data();
  const char* last = first + token.text.size();
  const auto [stop, error] = std::from_chars(first, last, token.number);
  if (error == std::errc::result_out_of_range) {
    if (IsTooLarge(mantissa, exponent)) {
      return FormulaError{ColumnOf(at), "number too large"};
    }
    token.number = 0.0;
  } else if (error != std::errc() || stop != last) {
    // Not reached: the text has the form from_chars reads.
    return FormulaError{ColumnOf(at), "malformed number '" +
                                          std::string(token.text) + "'"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<FormulaError> Tokenize(std::string_view formula,
                                     std::vector<Token>& tokens) {
  tokens.clear();
  std::size_t at = 0;
  while (true) {
    while (at < formula.size() && IsBlank(formula[at])) ++at;
    Token token;
    token.column = ColumnOf(at);
    if (at == formula.size()) {
      token.kind = TokenKind::kEnd;
      tokens.push_back(token);
      return std::nullopt;
    }
    const char c = formula[at];
    std::size_t length = 1;
    if (IsDigit(c) || c == '.') {
      if (auto error = ReadNumber(formula, at, token)) return error;
      length = token.text.size();
    } else if (IsLetter(c)) {
      while (at + length < formula.size() &&
             (IsLetter(formula[at + length]) || IsDigit(formula[at + length]))) {
        ++length;
      }
      token.kind = TokenKind::kName;
    } else if (c == '(') {
      token.kind = TokenKind::kOpen;
    } else if (c == ')') {
      token.kind = TokenKind::kClose;
    } else if (c == ',') {
      token.kind = TokenKind::kComma;
    } else if (const std::size_t spelled = OperatorLength(formula, at)) {
      token.kind = TokenKind::kOperator;
      length = spelled;
    } else {
      return Unexpected(formula, at);
    }
    token.text = formula.substr(at, length);
    tokens.push_back(token);
    at += length;
  }
}

}  // namespace graph3d::modern
