#include "app/intake/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "graph3d/fault.h"

namespace persplot {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Scan {
  bool wellFormed = false;
  std::string_view number;  // the well-formed text without blanks and "+"
  bool negative = false;
  std::string mantissaDigits;  // every mantissa digit read, in order
  long long decimalExponent = 0;  // where the first significant digit stands
};

// Walks the text as far as it fits the number grammar. Collects the
// mantissa's digits on the way (the fallback value is made of them) and an
// estimate of the decimal magnitude (to tell overflow from underflow).
Scan ScanNumber(std::string_view text) {
  Scan scan;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    scan.negative = text[i] == '-';
    ++i;
  }
  const std::size_t unsignedStart = i;
  long long integerDigits = 0;   // significant digits before the point
  long long leadingZeros = 0;    // zeros after the point before the first
  bool significant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    scan.mantissaDigits += text[i];
    significant = significant || text[i] != '0';
    if (significant) ++integerDigits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      scan.mantissaDigits += text[i];
      if (!significant && text[i] == '0') ++leadingZeros;
      significant = significant || text[i] != '0';
    }
  }
  if (scan.mantissaDigits.empty()) return scan;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExponent = text[j] == '-';
      ++j;
    }
    if (j == text.size() || !IsDigit(text[j])) return scan;
    for (; j < text.size() && IsDigit(text[j]); ++j) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
    }
    if (negativeExponent) exponent = -exponent;
    i = j;
  }
  if (i != text.size()) return scan;
  scan.wellFormed = true;
  scan.number = text.substr(text[start] == '+' ? unsignedStart : start);
  scan.decimalExponent =
      (integerDigits > 0 ? integerDigits : -leadingZeros) + exponent;
  return scan;
}

// Converts a text that std::from_chars accepts whole. Out of range means
// overflow when the number is large (the fault) and underflow when it is
// small (a zero of the right sign).
double Convert(std::string_view number, bool negative,
               long long decimalExponent) {
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (decimalExponent > 0) graph3d::RaiseFault(graph3d::FaultKind::kOverflow);
    return negative ? -0.0 : 0.0;
  }
  return value;
}

}  // namespace

std::optional<double> ParseWellFormedNumber(std::string_view text) {
  const Scan scan = ScanNumber(text);
  if (!scan.wellFormed) return std::nullopt;
  return Convert(scan.number, scan.negative, scan.decimalExponent);
}

std::optional<double> ParseNumberInRange(std::string_view text) {
  try {
    return ParseWellFormedNumber(text);
  } catch (const graph3d::FloatingPointFault&) {
    return std::nullopt;
  }
}

double TextToNumber(std::string_view text) {
  const Scan scan = ScanNumber(text);
  if (scan.wellFormed) {
    return Convert(scan.number, scan.negative, scan.decimalExponent);
  }
  if (scan.mantissaDigits.empty()) return 0.0;
  std::size_t firstSignificant = scan.mantissaDigits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return 0.0;
  const long long magnitude = static_cast<long long>(
      scan.mantissaDigits.size() - firstSignificant);
  return Convert(scan.mantissaDigits, false, magnitude);
}

std::string ShortestText(double value) {
  std::array<char, 32> buffer;  // the longest shortest form has 24 characters
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace persplot
