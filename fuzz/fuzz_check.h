// What the fuzz targets assert: a broken property aborts, which libFuzzer
// reports as a finding together with the input.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition)                                              \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__,      \
                   __LINE__, #condition);                                  \
      std::abort();                                                        \
    }                                                                      \
  } while (false)

namespace persplot::fuzz {

// "^" with a whole exponent n takes |n| multiplications, one after the
// other as each product is rounded: up to 2^31 of them, seconds for one
// evaluation in a release build and far longer under the sanitizers. The
// targets keep exponents up to this size, so that a run is not spent in one
// such loop; the evaluator's tests cover the extreme exponents.
inline constexpr double kLargestFuzzedExponent = 1 << 20;

inline bool IsSlowExponent(double exponent) {
  return std::fabs(exponent) > kLargestFuzzedExponent &&
         std::fabs(exponent) <= 2147483648.0 &&
         exponent == std::trunc(exponent);
}

inline bool IsFaultMessage(const char* text) {
  return std::strcmp(text, "Floating point division by zero") == 0 ||
         std::strcmp(text, "Floating point overflow") == 0 ||
         std::strcmp(text, "Invalid floating point operation") == 0;
}

}  // namespace persplot::fuzz
