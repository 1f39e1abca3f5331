#include "cli/parameter_settings.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/intake/number_text.h"
#include "app/intake/surface_formula.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"
#include "graph3d/fault.h"

namespace persplot::cli {

bool ParseParameterSetting(const std::string& text, std::string& name,
                           double& value, std::string& error) {
  const std::size_t equals = text.find('=');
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

void WarnUnusedParameters(const std::string& formula,
                          const std::vector<std::string>& names,
                          const char* option) {
  graph3d::ModernFormula compiled;
  if (!graph3d::CompileModernFormula(formula, graph3d::modern::kSurfaceVariables,
                                     compiled)
           .empty()) {
    return;
  }
  const graph3d::NameLess less;
  for (const std::string& name : names) {
    const bool used = std::any_of(
        compiled.parameters.begin(), compiled.parameters.end(),
        [&](const std::string& p) { return !less(p, name) && !less(name, p); });
    if (!used) {
      std::fprintf(stderr,
                   "persplot-cli: warning: %s %s: the formula has no "
                   "parameter %s\n",
                   option, name.c_str(), name.c_str());
    }
  }
}

}  // namespace persplot::cli
