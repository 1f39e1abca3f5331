// The 6-byte real format the window, domain and segment fields pass through.
#pragma once

namespace persplot {

// `value` rounded to a 40-bit significand, halves away from zero; a result
// below 2^-128 in magnitude becomes 0, one of 2^127 or more is the overflow
// fault.
double RoundToReal48(double value);

}  // namespace persplot
