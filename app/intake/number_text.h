// Text to number, as the control panel's fields are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace persplot {

// The value of a well-formed number: leading blanks, an optional sign,
// digits, an optional point with digits, an optional exponent (E or e, an
// optional sign, at least one digit), nothing after; at least one digit
// before the exponent. Anything else yields the digits read before the first
// character that does not fit, as one whole number without sign, point or
// exponent ('1,5' -> 1, '-3.5 ' -> 35, '' -> 0). Nothing is reported, except
// that a value beyond the double range is the overflow fault. Independent of
// the locale.
double TextToNumber(std::string_view text);

// The value of `text` when it is a well-formed number, else nothing.
std::optional<double> ParseWellFormedNumber(std::string_view text);

// The shortest text that reads back to exactly `value` ("0.1", "-0",
// "1e+20"), independent of the locale.
std::string ShortestText(double value);
// The same, and nothing also for a number beyond the range of a double
// (where ParseWellFormedNumber faults): for input that is no field.
std::optional<double> ParseNumberInRange(std::string_view text);

}  // namespace persplot
