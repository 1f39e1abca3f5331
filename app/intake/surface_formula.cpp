/*
 * Compiles a surface formula in the language of its renderer and answers questions about the
 * parameters of modern formulas. Failures of the modern compiler come back as a message, and an
 * empty message means success.
 */
#include "app/intake/surface_formula.h"

#include "graph3d/expr/compiler.h"
#include "graph3d/expr/modern_language.h"

namespace persplot {

std::string CompileSurfaceFormula(const SurfaceFormula& formula,
                                  graph3d::PostfixProgram& program) {
  std::string message;
  if (formula.language == Renderer::kClassic) {
    graph3d::CompileExpression(formula.text, message, program);
    return message;
  }
  graph3d::ModernFormula compiled;
  message = graph3d::CompileModernFormula(
      formula.text, graph3d::modern::kSurfaceVariables, compiled);
  // Binding needs a compiled formula, and returning here keeps the compiler's message.
  if (!message.empty()) return message;
  return graph3d::BindParameters(compiled, formula.parameters, program);
}

std::vector<std::string> FormulaParameters(const std::string& text) {
  graph3d::ModernFormula compiled;
  if (!graph3d::CompileModernFormula(text, graph3d::modern::kSurfaceVariables,
                                     compiled)
           .empty()) {
    return {};
  }
  return compiled.parameters;
}

bool IsParameterName(const std::string& name) {
  // The language's own rules decide: the name alone is a formula of one
  // parameter, itself.
  const std::vector<std::string> parameters = FormulaParameters(name);
  // Neither name ordering before the other means they are equal. "2*a" also has one parameter, but
  // "a" differs from the whole text, so it is refused.
  const graph3d::NameLess less;
  return parameters.size() == 1 && !less(parameters.front(), name) &&
         !less(name, parameters.front());
}

}  // namespace persplot
