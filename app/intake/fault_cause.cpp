#include "app/intake/fault_cause.h"

#include <utility>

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
  using Field = std::string EditFields::*;
  auto value = [&fields](Field field) { return ReadField(fields, field); };
  using F = EditFields;
  // The picture window divides by its width and height...
  const std::pair<Field, Field> limits[] = {{&F::EditX1, &F::EditX2},
                                            {&F::EditY1, &F::EditY2}};
  for (const auto& [low, high] : limits) {
    if (value(low) == value(high)) {
      return FaultCause{FaultCauseKind::kEqualLimits, high, low, value(high)};
    }
  }
  // ...the camera by the sine of each angle (exactly 0 at 0 degrees), the
  // grid by its counts.
  const std::pair<FaultCauseKind, Field> divisors[] = {
      {FaultCauseKind::kZeroViewAlpha, &F::EditAlfa},
      {FaultCauseKind::kZeroViewBeta, &F::EditBeta},
      {FaultCauseKind::kNoSegments, &F::EditSegmX},
      {FaultCauseKind::kNoSegments, &F::EditSegmY},
  };
  for (const auto& [kind, field] : divisors) {
    if (value(field) == 0.0) return FaultCause{kind, field, nullptr, 0.0};
  }
  return std::nullopt;
}

}  // namespace persplot
