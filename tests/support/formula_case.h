// Table rows that carry a formula print as that formula, so that test names
// and failures read '-x^2' rather than the row's raw bytes.
#pragma once

#include <ostream>

namespace graph3d::test {

template <typename Case>
  requires requires(const Case& row) { row.formula; }
void PrintTo(const Case& row, std::ostream* out) {
  *out << '\'' << row.formula << '\'';
}

}  // namespace graph3d::test
