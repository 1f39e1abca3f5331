/*
 * Turns the written surfaces of a picture into plans, filling gaps from the picture's defaults.
 * ReadSurfacePlans splits parametric formulas with SplitParametric and reads ranges with
 * ReadRange, whose ends are compiled and evaluated as constant expressions; each level puts its
 * own context in front of the error from below. The surface formulas themselves are not compiled
 * there. SurfaceParameters compiles them just to collect names, and NeedsMesh looks at the raw
 * texts alone.
 */
#include "app/intake/surface_list.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "graph3d/colour_text.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/modern_language.h"
#include "graph3d/expr/outcome.h"

namespace persplot {
namespace {

// An empty text counts as blank, since the search finds nothing in it either.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A constant expression's value; false with the reason in `error`.
bool ConstantValue(std::string_view text,
                   const graph3d::ParameterValues& values, double& value,
                   std::string& error) {
  graph3d::ModernFormula compiled;
  error = graph3d::CompileModernFormula(text, {}, compiled);
  graph3d::PostfixProgram program;
  // Each stage runs only if the one before left `error` empty, so the first reason is the one
  // reported.
  if (error.empty()) error = graph3d::BindParameters(compiled, values, program);
  if (!error.empty()) return false;
  const graph3d::Outcome outcome =
      graph3d::EvaluatePoint(program, graph3d::FormulaVariables{}, value);
  if (outcome != graph3d::Outcome::kValue) {
    error = graph3d::ModernMessageOf(outcome);
    return false;
  }
  // An evaluation can count as successful and still give an infinity or NaN, which would be
  // useless as a limit.
  if (!std::isfinite(value)) {
    error = "not a finite number";
    return false;
  }
  return true;
}

}  // namespace

bool SplitParametric(const std::string& text,
                     std::array<std::string, 3>& coordinates) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::size_t end = text.find(';', start);
    // A separator must follow the first two parts and must not follow the third. "a;b" fails at k
    // = 1, where none is found, and "a;b;c;d" fails at k = 2, where one is. Parts already stored
    // stay in `coordinates` after a failure.
    if ((end == std::string::npos) != (k == 2)) return false;
    coordinates[k] = text.substr(start, end == std::string::npos
                                            ? std::string::npos
                                            : end - start);
    if (Blank(coordinates[k])) return false;
    // A message's column counts from the coordinate's first letter.
    std::string& part = coordinates[k];
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t") + 1);
    // After the last part `end` is npos and this wraps to 0, which does no harm because the loop
    // is over.
    start = end + 1;
  }
  return true;
}

bool ReadRange(const std::string& text, const graph3d::ParameterValues& values,
               double& low, double& high, std::string& error) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos ||
      text.find(':', colon + 1) != std::string::npos) {
    error = "must be A:B, two numbers or constant expressions: " + text;
    return false;
  }
  const std::string_view all(text);
  std::string why;
  for (const auto& [part, value] :
       {std::pair{all.substr(0, colon), &low},
        std::pair{all.substr(colon + 1), &high}}) {
    // Each end is written as soon as it is read: if B fails, `low` already holds A's value.
    if (!ConstantValue(part, values, *value, why)) {
      error = "must be A:B, two numbers or constant expressions: " + text +
              " (" + std::string(part) + ": " + why + ")";
      return false;
    }
  }
  // Only equal ends are refused; "5:1" passes and leaves `low` above `high`.
  if (low == high) {
    error = "must be A:B with A and B apart: " + text;
    return false;
  }
  return true;
}

bool ReadSurfacePlans(const std::vector<SurfaceTexts>& surfaces,
                      const SurfaceDefaults& defaults,
                      const graph3d::ParameterValues& values,
                      std::vector<SurfacePlan>& plans, std::string& error) {
  // On failure `plans` keeps the surfaces accepted before the bad one, so the result must be
  // checked before they are used.
  plans.clear();
  for (std::size_t k = 0; k < surfaces.size(); ++k) {
    const SurfaceTexts& texts = surfaces[k];
    // The number is the place in the full list: with the first surface hidden, the next is still
    // "surface 2".
    const std::string name = "surface " + std::to_string(k + 1) + ": ";
    // Hidden surfaces are skipped before the checks, so a mistake in one does not stop the
    // picture.
    if (!texts.shown) continue;
    SurfacePlan plan;
    plan.kind = texts.kind;
    plan.formula = texts.formula;
    // This copy supplies the segment counts for both kinds. The limits in it survive only where no
    // range text replaces them below.
    plan.lattice = defaults.lattice;
    const bool parametric = texts.kind == SurfaceKind::kParametric;
    if (parametric && !SplitParametric(texts.formula, plan.coordinates)) {
      error = name + "a parametric surface must be X ; Y ; Z, three "
                     "formulas in u and v: " + texts.formula;
      return false;
    }
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of this turn of the loop. It is empty for an explicit surface without its own text, and then
    // the default domain stays.
    const std::string& first =
        !texts.first.empty() ? texts.first
                             : (parametric ? defaults.u : std::string());
    const std::string& second =
        !texts.second.empty() ? texts.second
                              : (parametric ? defaults.v : std::string());
    const char* firstName = parametric ? "u range " : "x domain ";
    const char* secondName = parametric ? "v range " : "y domain ";
    if (!first.empty() &&
        !ReadRange(first, values, plan.lattice.x1, plan.lattice.x2, error)) {
      error = name + firstName + error;
      return false;
    }
    if (!second.empty() &&
        !ReadRange(second, values, plan.lattice.y1, plan.lattice.y2, error)) {
      error = name + secondName + error;
      return false;
    }
    if (!texts.colour.empty()) {
      plan.colour = graph3d::ColourFromHex(texts.colour);
      if (!plan.colour) {
        error = name + "colour must be #rrggbb: " + texts.colour;
        return false;
      }
    }
    plan.palette = texts.palette;
    plan.label = texts.label.empty() ? texts.formula : texts.label;
    plans.push_back(std::move(plan));
  }
  return true;
}

std::vector<std::string> SurfaceParameters(
    const std::vector<SurfaceTexts>& surfaces) {
  std::vector<std::string> names;
  // Keeps names in order of first use: formulas "a*x+b" and then "b+c" give a, b, c.
  auto add = [&names](std::string_view text,
                      std::span<const std::string_view> variables) {
    graph3d::ModernFormula compiled;
    if (!graph3d::CompileModernFormula(text, variables, compiled).empty()) {
      return;
    }
    for (const std::string& name : compiled.parameters) {
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
      }
    }
  };
  // Hidden surfaces are included here, unlike in ReadSurfacePlans.
  for (const SurfaceTexts& surface : surfaces) {
    if (surface.kind == SurfaceKind::kExplicit) {
      add(surface.formula, graph3d::modern::kSurfaceVariables);
      continue;
    }
    std::array<std::string, 3> coordinates;
    if (!SplitParametric(surface.formula, coordinates)) continue;
    for (const std::string& coordinate : coordinates) {
      add(coordinate, graph3d::modern::kParametricVariables);
    }
  }
  return names;
}

bool NeedsMesh(const std::vector<SurfaceTexts>& surfaces) {
  // An empty list gives false, two or more surfaces give true, and a lone one is judged by its
  // texts below. A label alone does not call for the mesh.
  if (surfaces.size() != 1) return surfaces.size() > 1;
  const SurfaceTexts& lone = surfaces.front();
  return lone.kind == SurfaceKind::kParametric || !lone.shown ||
         !lone.first.empty() || !lone.second.empty() || !lone.colour.empty() ||
         !lone.palette.empty();
}

}  // namespace persplot
