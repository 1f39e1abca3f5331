// A picture's formula compiled in its renderer's language: the classic
// language for the classic picture, the modern language (over x and y,
// its parameters given their values) for the modern picture.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/renderer.h"
#include "graph3d/expr/modern_compiler.h"
#include "graph3d/expr/postfix_program.h"

namespace persplot {

// A formula as a picture reads it. A plain text is a modern formula
// without parameters.
struct SurfaceFormula {
  SurfaceFormula(std::string formulaText = {},  // NOLINT: a text is one
                 Renderer formulaLanguage = Renderer::kModern,
                 graph3d::ParameterValues values = {})
      : text(std::move(formulaText)),
        language(formulaLanguage),
        parameters(std::move(values)) {}

  std::string text;
  Renderer language;  // whose language: the classic or the modern picture's
  graph3d::ParameterValues parameters;  // modern only
};

// Compiles `formula` into `program`. Returns "" or the language's own
// message: the classic one's ("Chybny vyraz"), or the modern one's with
// its column ("column 7: ')' expected") or for a parameter without a value
// ("parameter 'a' has no value"). A classic formula's number beyond the
// double range raises the overflow fault, as the classic picture does.
std::string CompileSurfaceFormula(const SurfaceFormula& formula,
                                  graph3d::PostfixProgram& program);

// The parameters of a modern formula over x and y, in order of first use,
// in lower case; none when it does not compile.
std::vector<std::string> FormulaParameters(const std::string& text);

// Whether `name` is a parameter of the modern language over x and y: a
// name, and neither a variable, a constant nor a function.
bool IsParameterName(const std::string& name);

}  // namespace persplot
