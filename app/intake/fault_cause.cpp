#include "app/intake/fault_cause.h"

#include "app/intake/field_reading.h"
#include "graph3d/fault.h"

namespace persplot {

std::optional<FaultCause> ClassicFaultCause(const EditFields& fields) {
  for (const FieldRow& row : kFieldTable) {
    if (!row.Numeric()) continue;
    try {
      ReadFieldValue(fields.*row.member, row.reading);
    } catch (const graph3d::FloatingPointFault& fault) {
      return FaultCause{fault.kind() == graph3d::FaultKind::kOverflow
                            ? FaultCauseKind::kTooLarge
                            : FaultCauseKind::kCountOutOfRange,
                        row.member};
    }
  }
  // Every field reads without a fault now.
  auto value = [&fields](std::string EditFields::*member) {
    return ReadFieldValue(fields.*member, FieldOf(member)->reading);
  };
  using F = EditFields;
  // The picture window divides by its width and height, the camera by the
  // sine of each angle (exactly 0 at 0 degrees), the grid by its counts.
  if (value(&F::EditX1) == value(&F::EditX2)) {
    return FaultCause{FaultCauseKind::kEqualLimits, &F::EditX2, &F::EditX1,
                      value(&F::EditX2)};
  }
  if (value(&F::EditY1) == value(&F::EditY2)) {
    return FaultCause{FaultCauseKind::kEqualLimits, &F::EditY2, &F::EditY1,
                      value(&F::EditY2)};
  }
  if (value(&F::EditAlfa) == 0.0) {
    return FaultCause{FaultCauseKind::kZeroViewAlpha, &F::EditAlfa, nullptr,
                      0.0};
  }
  if (value(&F::EditBeta) == 0.0) {
    return FaultCause{FaultCauseKind::kZeroViewBeta, &F::EditBeta, nullptr,
                      0.0};
  }
  if (value(&F::EditSegmX) == 0.0) {
    return FaultCause{FaultCauseKind::kNoSegments, &F::EditSegmX, nullptr,
                      0.0};
  }
  if (value(&F::EditSegmY) == 0.0) {
    return FaultCause{FaultCauseKind::kNoSegments, &F::EditSegmY, nullptr,
                      0.0};
  }
  return std::nullopt;
}

}  // namespace persplot
