#include "graph3d/tick_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace graph3d {
namespace {

// As in NiceTicks: a quotient this close to a whole number is one.
constexpr double kOnStep = 1e-9;
// The numbers are told apart in at most this many digits before an offset
// is taken out.
constexpr int kMostDigits = 4;
const char* const kMinus = "\u2212";

double PowerOfTen(int e) {
  return e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e);
}

// value / 10^e, dividing by an exact power of ten where e is negative.
double InUnits(double value, int e) {
  return e >= 0 ? value / std::pow(10.0, e) : value * std::pow(10.0, -e);
}

int ExponentOf(double value) {
  return static_cast<int>(std::floor(std::log10(value) + kOnStep));
}

// Without the sign of a negative zero, with a true minus sign otherwise.
std::string Signed(std::string text) {
  if (text[0] != '-') return text;
  if (text.find_first_not_of("-0.") == std::string::npos) return text.substr(1);
  return kMinus + text.substr(1);
}

std::string Fixed(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", std::max(0, decimals), value);
  return Signed(text);
}

std::string Superscript(int e) {
  static const char* const kDigits[10] = {"⁰", "¹", "²", "³", "⁴",
                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = e < 0 ? "⁻" : "";
  const std::string digits = std::to_string(e < 0 ? -e : e);
  for (const char d : digits) text += kDigits[d - '0'];
  return text;
}

// The roundest multiple of a power of ten (at least the step's) that leaves
// every tick within kMostDigits digits of steps of it; 0 when there is
// none or the ticks need none.
double RoundOffset(const std::vector<double>& values, double step,
                   int stepExponent, int largestExponent) {
  if (largestExponent - stepExponent < kMostDigits) return 0.0;
  const double middle = (values.front() + values.back()) / 2;
  const double most = std::pow(10.0, kMostDigits);
  for (int p = largestExponent + 1; p >= stepExponent; --p) {
    const double unit = PowerOfTen(p);
    const double offset = std::round(middle / unit) * unit;
    bool fits = true;
    for (const double value : values) {
      fits = fits && std::fabs(value - offset) / step < most;
    }
    if (fits) return offset;
  }
  return 0.0;
}

}  // namespace

TickLabels LabelTicks(const Ticks& ticks) {
  TickLabels labels;
  if (ticks.values.empty()) return labels;
  if (!(ticks.step > 0.0)) {
    for (const double value : ticks.values) {
      char text[64];
      std::snprintf(text, sizeof text, "%.6g", value);
      labels.texts.push_back(Signed(text));
    }
    return labels;
  }
  const int stepExponent = ExponentOf(ticks.step);
  double largest = 0.0;
  for (const double value : ticks.values) {
    largest = std::max(largest, std::fabs(value));
  }
  const bool plain = largest < 1e6 && stepExponent >= -4;
  if (!plain) {
    labels.offset = RoundOffset(ticks.values, ticks.step, stepExponent,
                                largest > 0.0 ? ExponentOf(largest) : 0);
    double rest = 0.0;  // the largest number once the offset is out
    for (const double value : ticks.values) {
      rest = std::max(rest, std::fabs(value - labels.offset));
    }
    labels.exponent = labels.offset != 0.0 || !(rest > 0.0)
                          ? stepExponent
                          : ExponentOf(rest);
  }
  for (const double value : ticks.values) {
    const double rest = value - labels.offset;
    if (std::fabs(rest) < ticks.step * kOnStep) {
      labels.texts.push_back("0");
    } else {
      labels.texts.push_back(Fixed(InUnits(rest, labels.exponent),
                                   labels.exponent - stepExponent));
    }
  }
  return labels;
}

std::string AxisTitle(const std::string& name, const TickLabels& labels) {
  std::string title = name;
  if (labels.offset != 0.0) {
    // A round value: its shortest digits.
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", std::fabs(labels.offset));
    title += labels.offset > 0.0 ? std::string(" ") + kMinus + " " : " + ";
    title += text;
  }
  if (labels.exponent != 0) {
    if (labels.offset != 0.0) title = "(" + title + ")";
    title += " / 10" + Superscript(labels.exponent);
  }
  return title;
}

std::string AxisTitle(const std::string& name, const std::string& letter,
                      const TickLabels& labels) {
  if (!name.empty()) return AxisTitle(name, labels);
  if (labels.offset == 0.0 && labels.exponent == 0) return "";
  return AxisTitle(letter, labels);
}

}  // namespace graph3d
