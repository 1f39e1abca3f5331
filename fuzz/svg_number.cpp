// Arbitrary doubles (8 bytes each) written as SVG numbers: for a value of
// the picture's range, a hundredth's rounding in the shortest form ("12.5",
// "-0.25", "3", "0"), read back to within half a hundredth; beyond it,
// digits that read back to the value itself.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/picture/svg_canvas.h"
#include "fuzz/fuzz_check.h"

namespace {

void CheckOne(double value) {
  std::string text;
  persplot::AppendSvgNumber(text, value);
  FUZZ_CHECK(!text.empty());
  double back = 0.0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
  if (std::isnan(value)) {
    FUZZ_CHECK(text.find("nan") != std::string::npos);
    return;
  }
  FUZZ_CHECK(read.ec == std::errc() || std::isinf(value));
  if (std::isinf(value)) return;
  FUZZ_CHECK(read.ptr == text.data() + text.size());  // all of it a number
  if (std::fabs(value) < 1e15) {
    FUZZ_CHECK(std::fabs(back - value) <= 0.005 + 1e-9 * std::fabs(value));
    // The shortest form: no sign of a zero, no trailing zeros, no point
    // without digits after it, at most two decimals.
    FUZZ_CHECK(text != "-0");
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
      FUZZ_CHECK(text.size() - point - 1 >= 1 && text.size() - point - 1 <= 2);
      FUZZ_CHECK(text.back() != '0');
    }
    FUZZ_CHECK(text.find_first_not_of("-0123456789.") == std::string::npos);
  } else {
    FUZZ_CHECK(back == value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value;
    std::memcpy(&value, data + at, sizeof value);
    CheckOne(value);
  }
  return 0;
}
