#include "cli/field_options.h"

namespace persplot::cli {

const char* OptionOf(std::string EditFields::*field) {
  for (const FieldOption& option : kFieldOptions) {
    if (option.field == field) return option.name;
  }
  return "?";  // every field has an option
}

}  // namespace persplot::cli
