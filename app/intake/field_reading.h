// How the plot reads each numeric field, one field at a time, so that a front
// end can say what a text was read as or which field a fault came from.
#pragma once

#include <string>
#include <string_view>

#include "app/intake/field_table.h"

namespace persplot {

// The value the plot takes from `text` read as `reading` (a segment count as
// a whole number; the formula's reading is no number, and gives what the
// full reading gives). Faults exactly as the plot's reading does.
double ReadFieldValue(std::string_view text, FieldReading reading);

// The value the plot takes from the field `field` of `fields`, read as the
// field table says.
double ReadField(const EditFields& fields, std::string EditFields::*field);

// True when `text` is a number as written, not read by its digits alone
// ('7', ' -3.5', '1e3'; not '7,5', '3.5x', '' or '-3.5 ').
bool IsPlainNumber(std::string_view text);

}  // namespace persplot
