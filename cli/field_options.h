// The render command's option for each control panel field.
#pragma once

#include <array>
#include <string>

#include "app/edit_fields.h"

namespace persplot::cli {

// One row ties an option's spelling to the field it fills, so lookups work in both directions from
// one table.
struct FieldOption {
  const char* name;
  // A pointer to member: it names the field without an object and is applied to a particular
  // EditFields with .*.
  std::string EditFields::*field;
};

// The count must follow the rows: too many do not compile, too few leave null entries at the end.
inline const std::array<FieldOption, 16> kFieldOptions{{
    {"--formula", &EditFields::EditRov},
    {"--x1", &EditFields::EditX1},
    {"--x2", &EditFields::EditX2},
    {"--y1", &EditFields::EditY1},
    {"--y2", &EditFields::EditY2},
    {"--segm-x", &EditFields::EditSegmX},
    {"--segm-y", &EditFields::EditSegmY},
    {"--bound-x1", &EditFields::EditBoundX1},
    {"--bound-x2", &EditFields::EditBoundX2},
    {"--bound-y1", &EditFields::EditBoundY1},
    {"--bound-y2", &EditFields::EditBoundY2},
    {"--alfa", &EditFields::EditAlfa},
    {"--beta", &EditFields::EditBeta},
    {"--d", &EditFields::EditD},
    {"--alfa-light", &EditFields::EditAlfaLight},
    {"--beta-light", &EditFields::EditBetaLight},
}};

// The option that sets `field`.
inline const char* OptionOf(std::string EditFields::*field) {
  for (const FieldOption& option : kFieldOptions) {
    if (option.field == field) return option.name;
  }
  return "?";
}

}  // namespace persplot::cli
