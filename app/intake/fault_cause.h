// Which field a fault of the classic plot comes from, when one field's value
// makes the fault certain, so that a front end can name that field beside
// the runtime's bare message.
#pragma once

#include <optional>
#include <string>

#include "app/intake/edit_fields.h"

namespace persplot {

enum class FaultCauseKind {
  kTooLarge,           // the field's number is beyond what it can hold
  kCountOutOfRange,    // a segment count outside the 32-bit range
  kEqualLimits,        // the picture window is empty along x or y
  kZeroViewAlpha,      // the eye at horizontal angle 0
  kZeroViewBeta,       // the eye at vertical angle 0
  kNoSegments,         // a segment count that truncates to 0
};

struct FaultCause {
  FaultCauseKind kind;
  std::string EditFields::*field;                  // the field to change
  std::string EditFields::*pairedField = nullptr;  // the other limit
  double value = 0.0;  // what the field was read as (not for kTooLarge)
};

// The first certain cause in the order the classic plot meets them: the
// reading of the fields, the picture window, the camera, the grid steps.
// Nothing when no single field makes the plot fault (a fault then comes
// from the formula or the drawing).
std::optional<FaultCause> ClassicFaultCause(const EditFields& fields);

}  // namespace persplot
