// How the plot reads each numeric field, one field at a time, so that a front
// end can say what a text was read as or which field a fault came from.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/edit_fields.h"

namespace persplot {

enum class FieldReading {
  kReal48,        // through the 6-byte real format (window, domain)
  kSegmentCount,  // through the 6-byte real format, truncated to int32
  kFull,          // at full double precision (angles, distance)
};

struct NumericField {
  std::string EditFields::*text;
  FieldReading reading;
};

// Every numeric field in the order the plot reads them.
inline constexpr std::array<NumericField, 15> kNumericFields = {{
    {&EditFields::EditX1, FieldReading::kReal48},
    {&EditFields::EditX2, FieldReading::kReal48},
    {&EditFields::EditY1, FieldReading::kReal48},
    {&EditFields::EditY2, FieldReading::kReal48},
    {&EditFields::EditSegmX, FieldReading::kSegmentCount},
    {&EditFields::EditSegmY, FieldReading::kSegmentCount},
    {&EditFields::EditBoundX1, FieldReading::kReal48},
    {&EditFields::EditBoundX2, FieldReading::kReal48},
    {&EditFields::EditBoundY1, FieldReading::kReal48},
    {&EditFields::EditBoundY2, FieldReading::kReal48},
    {&EditFields::EditAlfa, FieldReading::kFull},
    {&EditFields::EditBeta, FieldReading::kFull},
    {&EditFields::EditAlfaLight, FieldReading::kFull},
    {&EditFields::EditBetaLight, FieldReading::kFull},
    {&EditFields::EditD, FieldReading::kFull},
}};

// The value the plot takes from `text` (a segment count as a whole number).
// Faults exactly as the plot's reading does.
double ReadFieldValue(std::string_view text, FieldReading reading);

// True when `text` is a number as written, not read by its digits alone
// ('7', ' -3.5', '1e3'; not '7,5', '3.5x', '' or '-3.5 ').
bool IsPlainNumber(std::string_view text);

}  // namespace persplot
