/*
 * Words the messages about field texts, quoting a text as it was typed. NameWithText opens them
 * with the field's option or caption from the field table; only the equal-limits message names two
 * fields and gives the value read instead. NotPlainNumberNote reads the text again through
 * ReadFieldValue, so the number it reports includes the rounding or truncation of that field's
 * reading.
 */
#include "app/intake/field_advice.h"

#include <array>
#include <charconv>

#include "app/intake/field_reading.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

// The shortest text that reads back to `value`.
std::string ShortestText(double value) {
  // The longest shortest form of a double takes 24 characters, such as -2.2250738585072014e-308,
  // so the conversion always fits.
  std::array<char, 32> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars writes no terminating null, so the string is cut at the returned end.
  return std::string(buffer.data(), result.ptr);
}

// "--d", or "Distance"
std::string NameOf(std::string EditFields::*field, FieldNaming naming) {
  const FieldRow* row = FieldOf(field);
  if (row == nullptr) return "a field";
  return naming == FieldNaming::kOption ? row->option : row->caption;
}

// "--d '7,5'"
std::string NameWithText(const EditFields& fields,
                         std::string EditFields::*field, FieldNaming naming) {
  return NameOf(field, naming) + " '" + fields.*field + "'";
}

}  // namespace

std::optional<std::string> NotPlainNumberNote(const EditFields& fields,
                                              std::string EditFields::*field,
                                              bool strict, FieldNaming naming) {
  const FieldRow* row = FieldOf(field);
  const std::string& text = fields.*field;
  if (row == nullptr || !row->Numeric() || IsPlainNumber(text)) {
    return std::nullopt;
  }
  if (strict) {
    return NameWithText(fields, field, naming) +
           " is not a plain number, which --strict refuses";
  }
  std::string readAs;
  try {
    readAs = ShortestText(ReadFieldValue(text, row->reading));
  } catch (const graph3d::FloatingPointFault&) {
    // A segment count outside the int32 range faults as well as an overflowing number, and both
    // get these words.
    readAs = "its digits, a number too large for the field";
  }
  return NameWithText(fields, field, naming) +
         " is not a plain number; read as " + readAs;
}

std::string FieldProblemAdvice(const FieldProblem& problem,
                               const EditFields& fields, FieldNaming naming) {
  return NameWithText(fields, problem.field, naming) + " " + problem.message;
}

std::string FaultAdvice(const FaultCause& cause, const EditFields& fields,
                        bool y2FromFixY2, FieldNaming naming) {
  const std::string option = NameWithText(fields, cause.field, naming);
  switch (cause.kind) {
    case FaultCauseKind::kTooLarge: {
      const FieldRow* row = FieldOf(cause.field);
      // The reading decides which limit applies: 1e200 is within range for the distance, read as a
      // double, but too large for a window limit, which goes through the 6-byte format.
      if (row != nullptr && row->reading == FieldReading::kFull) {
        return option + " is beyond the range of a double (about 1.8e308)";
      }
      return option +
             " is too large: the window, domain and segment fields hold "
             "numbers below 2^127 (about 1.7e38)";
    }
    case FaultCauseKind::kCountOutOfRange:
      return option +
             " is no segment count: it must lie between -2147483648 and "
             "2147483647 (30 by default)";
    case FaultCauseKind::kEqualLimits: {
      // ClassicFaultCause puts the upper limit in `field` and the lower in `pairedField`, so only
      // EditX2 or EditY2 arrives here. With x1 and x2 both 3 the text is "--x1 and --x2 are both
      // 3: the picture window needs two different x limits".
      std::string second = NameOf(cause.field, naming);
      if (y2FromFixY2 && cause.field == &EditFields::EditY2) {
        // The user may never have typed this y2, so the message says where it came from.
        second += " (set by --fix-y2)";
      }
      const char* axis = cause.field == &EditFields::EditX2 ? "x" : "y";
      return NameOf(cause.pairedField, naming) + " and " + second +
             " are both " + ShortestText(cause.value) +
             ": the picture window needs two different " + axis + " limits";
    }
    // The camera divides by the angle's sine, which is exactly 0 at 0 degrees; at 360 the rounded
    // value of pi leaves it tiny but not 0.
    case FaultCauseKind::kZeroViewAlpha:
      return option +
             " is a horizontal angle of 0, which the classic view cannot "
             "take; 360 shows the same view";
    case FaultCauseKind::kZeroViewBeta:
      return option +
             " is a vertical angle of 0, which the classic view cannot take; "
             "a small angle such as 0.1 (or -0.1, from below) works";
    case FaultCauseKind::kNoSegments:
      return option + " makes 0 segments: at least 1 is needed (30 by default)";
  }
  return option;
}

}  // namespace persplot
