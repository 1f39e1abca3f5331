#include "cli/field_diagnostics.h"

#include "app/intake/field_reading.h"
#include "cli/shortest_number.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

// "--d"
std::string OptionOf(std::string EditFields::*field) {
  const FieldRow* row = FieldOf(field);
  return row != nullptr ? row->option : "a field";
}

// "--d '7,5'"
std::string OptionWithText(const EditFields& fields,
                           std::string EditFields::*field) {
  return OptionOf(field) + " '" + fields.*field + "'";
}

}  // namespace

std::optional<std::string> NotPlainNumberNote(const EditFields& fields,
                                              std::string EditFields::*field,
                                              bool strict) {
  const FieldRow* row = FieldOf(field);
  const std::string& text = fields.*field;
  if (row == nullptr || !row->Numeric() || IsPlainNumber(text)) {
    return std::nullopt;
  }
  if (strict) {
    return OptionWithText(fields, field) +
           " is not a plain number, which --strict refuses";
  }
  std::string readAs;
  try {
    readAs = ShortestText(ReadFieldValue(text, row->reading));
  } catch (const graph3d::FloatingPointFault&) {
    readAs = "its digits, a number too large for the field";
  }
  return OptionWithText(fields, field) + " is not a plain number; read as " +
         readAs;
}

std::string FieldProblemAdvice(const FieldProblem& problem,
                               const EditFields& fields) {
  return OptionWithText(fields, problem.field) + " " + problem.message;
}

std::string FaultAdvice(const FaultCause& cause, const EditFields& fields,
                        bool y2FromFixY2) {
  const std::string option = OptionWithText(fields, cause.field);
  switch (cause.kind) {
    case FaultCauseKind::kTooLarge: {
      const FieldRow* row = FieldOf(cause.field);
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
      std::string second = OptionOf(cause.field);
      if (y2FromFixY2 && cause.field == &EditFields::EditY2) {
        second += " (set by --fix-y2)";
      }
      const char* axis = cause.field == &EditFields::EditX2 ? "x" : "y";
      return OptionOf(cause.pairedField) + " and " + second +
             " are both " + ShortestText(cause.value) +
             ": the picture window needs two different " + axis + " limits";
    }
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

}  // namespace persplot::cli
