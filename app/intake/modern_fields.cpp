/*
 * Turns the panel's texts into a checked ModernScene, or into one FieldProblem that names the
 * field at fault. ReadModernFields passes each numeric text through one FieldReader, which
 * converts it and turns a floating-point fault into a message; the helpers for segments and limits
 * add their checks on the converted numbers. The first failure ends the reading, so `scene` may
 * then be partly written. SurfaceKey stands apart: it joins texts without parsing them.
 */
#include "app/intake/modern_fields.h"

#include <cmath>
#include <string>

#include "app/intake/number_text.h"
#include "app/intake/real48.h"
#include "graph3d/fault.h"

namespace persplot {
namespace {

using Field = std::string EditFields::*;

// Reads one field; on a fault, names the field instead.
class FieldReader {
 public:
  FieldReader(const EditFields& fields, FieldProblem& problem)
      : fields_(fields), problem_(problem) {}

  // As the panel reads the window, domain and segment fields.
  bool Real48(Field field, double& value) {
    // Both steps can overflow, and both end in this message: "1e400" faults in TextToNumber,
    // "1e39" only in RoundToReal48.
    return Read(field, value, "must be less than 2^127 in magnitude",
                [](const std::string& text) {
                  return RoundToReal48(TextToNumber(text));
                });
  }
  // As the panel reads the angles and the distance.
  bool Full(Field field, double& value) {
    return Read(field, value, "is too large a number",
                [](const std::string& text) { return TextToNumber(text); });
  }

  // The result is false in every case, so a caller can report and give up in one return statement.
  bool Fail(Field field, std::string message) {
    problem_.field = field;
    problem_.message = std::move(message);
    return false;
  }

 private:
  template <typename Conversion>
  bool Read(Field field, double& value, const char* tooLarge,
            Conversion convert) {
    try {
      // The assignment happens after the conversion succeeds; on a fault `value` keeps what it
      // held.
      value = convert(fields_.*field);
      return true;
    } catch (const graph3d::FloatingPointFault&) {
      return Fail(field, tooLarge);
    }
  }

  const EditFields& fields_;
  FieldProblem& problem_;
};

bool ReadSegments(FieldReader& reader, Field field, std::int32_t& segments) {
  double value = 0.0;
  if (!reader.Real48(field, value)) return false;
  // The negated range also turns away NaN, and it bounds the value before the cast below. "2.5"
  // lies in the range but differs from its floor, 2, and fails; "1,5" is read as 1 and passes.
  if (!(value >= 1.0 && value <= kMaxModernSegments) ||
      value != std::floor(value)) {
    return reader.Fail(field, "must be a whole number from 1 to " +
                                  std::to_string(kMaxModernSegments));
  }
  segments = static_cast<std::int32_t>(value);
  return true;
}

// Reads a pair of limits that must differ; the second names the problem.
bool ReadExtent(FieldReader& reader, Field first, Field second, double& low,
                double& high, const char* what) {
  if (!reader.Real48(first, low) || !reader.Real48(second, high)) return false;
  // Compared after rounding to 40 bits: 1 and 1.0000000000001 both become 1 and are refused.
  // Limits in descending order pass.
  if (low == high) {
    return reader.Fail(second, std::string("must differ from the other ") +
                                   what + " limit");
  }
  return true;
}

}  // namespace

std::string SurfaceKey(const EditFields& fields) {
  std::string key;
  for (const std::string* text :
       {&fields.EditRov, &fields.EditSegmX, &fields.EditSegmY,
        &fields.EditBoundX1, &fields.EditBoundX2, &fields.EditBoundY1,
        &fields.EditBoundY2}) {
    key += *text;
    // The terminator keeps neighbouring texts apart: without it "1", "23" and "12", "3" would both
    // join to "123".
    key += '\0';
  }
  return key;
}

bool ReadModernFields(const EditFields& fields, ModernScene& scene,
                      FieldProblem& problem) {
  FieldReader reader(fields, problem);
  graph3d::PictureWindow& window = scene.window;
  graph3d::Lattice& lattice = scene.lattice;
  ModernCamera& camera = scene.camera;
  if (!ReadExtent(reader, &EditFields::EditX1, &EditFields::EditX2, window.X1,
                  window.X2, "window") ||
      !ReadExtent(reader, &EditFields::EditY1, &EditFields::EditY2, window.Y1,
                  window.Y2, "window") ||
      !ReadSegments(reader, &EditFields::EditSegmX, lattice.segmentsX) ||
      !ReadSegments(reader, &EditFields::EditSegmY, lattice.segmentsY) ||
      !ReadExtent(reader, &EditFields::EditBoundX1, &EditFields::EditBoundX2,
                  lattice.x1, lattice.x2, "domain") ||
      !ReadExtent(reader, &EditFields::EditBoundY1, &EditFields::EditBoundY2,
                  lattice.y1, lattice.y2, "domain") ||
      !reader.Full(&EditFields::EditAlfa, camera.alpha) ||
      !reader.Full(&EditFields::EditBeta, camera.beta) ||
      !reader.Full(&EditFields::EditD, camera.distance) ||
      !reader.Full(&EditFields::EditAlfaLight, camera.lightAlpha) ||
      !reader.Full(&EditFields::EditBetaLight, camera.lightBeta)) {
    return false;
  }
  // The two range checks wait until all numbers are read, so an overflowing light angle is
  // reported before a vertical angle of 95.
  if (!(camera.beta >= -90.0 && camera.beta <= 90.0)) {
    return reader.Fail(&EditFields::EditBeta, "must be from -90 to 90");
  }
  if (!(camera.distance > 0.0)) {
    return reader.Fail(&EditFields::EditD, "must be greater than 0");
  }
  scene.formula = fields.EditRov;
  return true;
}

}  // namespace persplot
