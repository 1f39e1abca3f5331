// The control panel's edit fields, one row each: everything the program
// knows about a field besides its text. The command line's field options,
// the panel's edit controls and the messages that name a field all come
// from here.
#pragma once

#include <array>
#include <string>

#include "app/intake/edit_fields.h"

namespace persplot {

// How the plot reads a field's text.
enum class FieldReading {
  kFormula,       // the formula: compiled, not read as a number
  kReal48,        // through the 6-byte real format (window, domain)
  kSegmentCount,  // through the 6-byte real format, truncated to int32
  kFull,          // at full double precision (angles, distance)
};

struct FieldRow {
  std::string EditFields::*member;
  const char* option;      // of persplot-cli render
  const char* objectName;  // of the panel's edit control
  const char* caption;     // in a message about the field
  FieldReading reading;

  bool Numeric() const { return reading != FieldReading::kFormula; }
};

// The formula, then the numeric fields in the order the plot reads them.
inline constexpr std::array<FieldRow, 16> kFieldTable{{
    {&EditFields::EditRov, "--formula", "EditRov", "f(x,y)=",
     FieldReading::kFormula},
    {&EditFields::EditX1, "--x1", "EditX1", "Scale x (from)",
     FieldReading::kReal48},
    {&EditFields::EditX2, "--x2", "EditX2", "Scale x (to)",
     FieldReading::kReal48},
    {&EditFields::EditY1, "--y1", "EditY1", "Scale y (from)",
     FieldReading::kReal48},
    {&EditFields::EditY2, "--y2", "EditY2", "Scale y (to)",
     FieldReading::kReal48},
    {&EditFields::EditSegmX, "--segm-x", "EditSegmX", "No. of Segments (x)",
     FieldReading::kSegmentCount},
    {&EditFields::EditSegmY, "--segm-y", "EditSegmY", "No. of Segments (y)",
     FieldReading::kSegmentCount},
    {&EditFields::EditBoundX1, "--bound-x1", "EditBoundX1",
     "Function Limits x (from)", FieldReading::kReal48},
    {&EditFields::EditBoundX2, "--bound-x2", "EditBoundX2",
     "Function Limits x (to)", FieldReading::kReal48},
    {&EditFields::EditBoundY1, "--bound-y1", "EditBoundY1",
     "Function Limits y (from)", FieldReading::kReal48},
    {&EditFields::EditBoundY2, "--bound-y2", "EditBoundY2",
     "Function Limits y (to)", FieldReading::kReal48},
    {&EditFields::EditAlfa, "--alfa", "EditAlfa", "Horizont. angle",
     FieldReading::kFull},
    {&EditFields::EditBeta, "--beta", "EditBeta", "Vertical angle",
     FieldReading::kFull},
    {&EditFields::EditAlfaLight, "--alfa-light", "EditAlfaLight",
     "Light: Horizont. angle", FieldReading::kFull},
    {&EditFields::EditBetaLight, "--beta-light", "EditBetaLight",
     "Light: Vertical angle", FieldReading::kFull},
    {&EditFields::EditD, "--d", "EditD", "Center Dist.", FieldReading::kFull},
}};

// The row of `member`; nullptr for a null member.
const FieldRow* FieldOf(std::string EditFields::*member);

}  // namespace persplot
