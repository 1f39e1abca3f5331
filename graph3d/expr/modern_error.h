// A fault in a formula of the modern language, found before it runs.
#pragma once

#include <string>

namespace graph3d::modern {

struct FormulaError {
  int column = 1;    // of the fault, counted from 1
  std::string what;  // in English, e.g. "')' expected"

  // "column 7: ')' expected"
  std::string Text() const {
    return "column " + std::to_string(column) + ": " + what;
  }
};

}  // namespace graph3d::modern
