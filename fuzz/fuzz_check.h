// What the fuzz targets assert: a broken property aborts, which libFuzzer
// reports as a finding together with the input.
#pragma once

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

inline bool IsFaultMessage(const char* text) {
  return std::strcmp(text, "Floating point division by zero") == 0 ||
         std::strcmp(text, "Floating point overflow") == 0 ||
         std::strcmp(text, "Invalid floating point operation") == 0;
}

}  // namespace persplot::fuzz
