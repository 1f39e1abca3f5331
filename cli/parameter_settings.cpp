/*
 * Compiles the formula only to learn its parameters, then looks up each given name among them and
 * warns on stderr about those it does not find.
 */
#include "cli/parameter_settings.h"

#include <algorithm>
#include <cstdio>

#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/modern_language.h"

namespace persplot::cli {

void WarnUnusedParameters(const std::string& formula,
                          const std::vector<std::string>& names,
                          const char* option) {
  graph3d::ModernFormula compiled;
  // An empty message is the sign of success.
  if (!graph3d::CompileModernFormula(formula, graph3d::modern::kSurfaceVariables,
                                     compiled)
           .empty()) {
    return;
  }
  // Two names match when neither sorts before the other, so NameLess decides what counts as the
  // same name, not ==.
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
