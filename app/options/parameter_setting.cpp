/*
 * Splits a setting at its first equals sign, checks the name and then the number, and stores the
 * value once both have passed.
 */
#include "app/options/parameter_setting.h"

#include <algorithm>
#include <optional>

#include "app/intake/number_text.h"
#include "app/intake/surface_formula.h"
#include "graph3d/fault.h"

namespace persplot {

bool ParseParameterSetting(const std::string& text, std::string& name,
                           double& value, std::string& error) {
  const std::size_t equals = text.find('=');
  // The name is set before the checks, since ReadParameterTexts quotes it in its message even when
  // this fails.
  name = text.substr(0, std::min(equals, text.size()));
  if (equals == std::string::npos) {
    error = "--set must be NAME=VALUE: " + text;
    return false;
  }
  if (!IsParameterName(name)) {
    error = "--set " + text + ": '" + name +
            "' is no parameter's name (a letter or _, then letters, digits "
            "and _; not x, y, pi, e or a function)";
    return false;
  }
  std::optional<double> number;
  try {
    // A second equals sign belongs to the value: "a=1=2" hands "1=2" to the number parser.
    number = ParseWellFormedNumber(text.substr(equals + 1));
  } catch (const graph3d::FloatingPointFault&) {
    number.reset();  // beyond the range of a double
  }
  if (!number) {
    error = "--set " + text + ": the value must be a finite number";
    return false;
  }
  value = *number;
  return true;
}

}  // namespace persplot
