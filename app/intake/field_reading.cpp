/*
 * Turns a field's text into the number the plot uses, by the steps its FieldReading selects.
 * Faults pass to the caller, except in IsPlainNumber, which takes one as an answer.
 */
#include "app/intake/field_reading.h"

#include "app/intake/number_text.h"
#include "app/intake/real48.h"
#include "graph3d/fault.h"

namespace persplot {

double ReadFieldValue(std::string_view text, FieldReading reading) {
  switch (reading) {
    case FieldReading::kReal48:
      return RoundToReal48(TextToNumber(text));
    case FieldReading::kSegmentCount:
      // Rounding comes before truncation, so the count is cut from the 6-byte value.
      return graph3d::TruncToInt32(RoundToReal48(TextToNumber(text)));
    case FieldReading::kFormula:
    case FieldReading::kFull:
      break;
  }
  return TextToNumber(text);
}

double ReadField(const EditFields& fields, std::string EditFields::*field) {
  // The row is used unchecked: `field` must be a member listed in kFieldTable.
  return ReadFieldValue(fields.*field, FieldOf(field)->reading);
}

bool IsPlainNumber(std::string_view text) {
  try {
    return ParseWellFormedNumber(text).has_value();
  } catch (const graph3d::FloatingPointFault&) {
    return true;  // well formed, only too large
  }
}

}  // namespace persplot
