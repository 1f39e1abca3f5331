/*
 * Finds a field's row by comparing member pointers down the table.
 */
#include "app/intake/field_table.h"

namespace persplot {

const FieldRow* FieldOf(std::string EditFields::*member) {
  for (const FieldRow& row : kFieldTable) {
    if (row.member == member) return &row;
  }
  return nullptr;
}

}  // namespace persplot
