#include "app/fault_cause.h"

#include <array>
#include <cstddef>

#include "app/field_reading.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

// Positions in kNumericFields.
enum Index : std::size_t {
  kX1, kX2, kY1, kY2, kSegmX, kSegmY,
  kBoundX1, kBoundX2, kBoundY1, kBoundY2,
  kAlfa, kBeta, kAlfaLight, kBetaLight, kD,
};

}  // namespace

std::optional<FaultCause> ClassicFaultCause(const EditFields& fields) {
  std::array<double, kNumericFields.size()> value{};
  for (std::size_t i = 0; i < kNumericFields.size(); ++i) {
    const NumericField& field = kNumericFields[i];
    try {
      value[i] = ReadFieldValue(fields.*field.text, field.reading);
    } catch (const graph3d::FloatingPointFault& fault) {
      return FaultCause{fault.kind() == graph3d::FaultKind::kOverflow
                            ? FaultCauseKind::kTooLarge
                            : FaultCauseKind::kCountOutOfRange,
                        field.text};
    }
  }
  auto at = [&](Index i) { return kNumericFields[i].text; };
  // The picture window divides by its width and height, the camera by the
  // sine of each angle (exactly 0 at 0 degrees), the grid by its counts.
  if (value[kX1] == value[kX2]) {
    return FaultCause{FaultCauseKind::kEqualLimits, at(kX2), at(kX1),
                      value[kX2]};
  }
  if (value[kY1] == value[kY2]) {
    return FaultCause{FaultCauseKind::kEqualLimits, at(kY2), at(kY1),
                      value[kY2]};
  }
  if (value[kAlfa] == 0.0) {
    return FaultCause{FaultCauseKind::kZeroViewAlpha, at(kAlfa), nullptr, 0.0};
  }
  if (value[kBeta] == 0.0) {
    return FaultCause{FaultCauseKind::kZeroViewBeta, at(kBeta), nullptr, 0.0};
  }
  if (value[kSegmX] == 0.0) {
    return FaultCause{FaultCauseKind::kNoSegments, at(kSegmX), nullptr, 0.0};
  }
  if (value[kSegmY] == 0.0) {
    return FaultCause{FaultCauseKind::kNoSegments, at(kSegmY), nullptr, 0.0};
  }
  return std::nullopt;
}

}  // namespace persplot
