// The surfaces of one modern picture: explicit ones z = f(x, y) and
// parametric ones P(u, v) = (X, Y, Z), as the command line and the plot
// file give them (texts), and as a picture builds them (read and checked).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "graph3d/expr/modern_compiler.h"
#include "graph3d/surface.h"
#include "graph3d/types.h"

namespace persplot {

enum class SurfaceKind {
  kExplicit,    // z = f(x, y) over the domain
  kParametric,  // (X ; Y ; Z) of u and v
};

// One surface as written. Empty texts take the picture's own: the domain
// fields (explicit) or --u and --v (parametric), the next colour of the
// qualitative palette, the formula as the label.
struct SurfaceTexts {
  SurfaceKind kind = SurfaceKind::kExplicit;
  std::string formula;  // f(x, y), or "X ; Y ; Z" in u and v
  std::string first;    // "A:B": x's domain, or u's range
  std::string second;   // y's domain, or v's range
  std::string colour;   // "#rrggbb"
  std::string palette;  // a palette's name: coloured by height in it
  std::string label;
  bool shown = true;

  bool operator==(const SurfaceTexts&) const = default;
};

// u's and v's range when neither the surface nor --u, --v gives one: once
// round, a torus's and a cylinder's whole.
inline constexpr const char* kDefaultParameterRange = "0:2*pi";

// One surface ready to be evaluated.
struct SurfacePlan {
  SurfaceKind kind = SurfaceKind::kExplicit;
  // The formula (explicit), or X, Y and Z (parametric; formula the whole).
  std::string formula;
  std::array<std::string, 3> coordinates;
  graph3d::Lattice lattice;  // over x and y, or u and v
  std::optional<graph3d::RgbColor> colour;
  // A palette's name (checked where the options are read): the surface
  // coloured by height in it; empty for its colour.
  std::string palette;
  std::string label;  // never empty
};

// The picture's own settings a surface falls back on.
struct SurfaceDefaults {
  graph3d::Lattice lattice;  // the domain fields' and the segments
  std::string u = kDefaultParameterRange;
  std::string v = kDefaultParameterRange;
};

// X, Y and Z of "X ; Y ; Z", blanks around each left out; false unless
// there are exactly three, none blank.
bool SplitParametric(const std::string& text,
                     std::array<std::string, 3>& coordinates);

// A range "A:B", each end a constant expression of the modern language
// (numbers, pi, functions, the parameters): false with the reason in
// `error` ("must be A:B, ..."), ends that do not differ included.
bool ReadRange(const std::string& text, const graph3d::ParameterValues& values,
               double& low, double& high, std::string& error);

// The plans of the shown surfaces. False with a usage message naming the
// surface ("surface 2: u range must be ...") in `error`.
bool ReadSurfacePlans(const std::vector<SurfaceTexts>& surfaces,
                      const SurfaceDefaults& defaults,
                      const graph3d::ParameterValues& values,
                      std::vector<SurfacePlan>& plans, std::string& error);

// The parameters the surfaces' formulas use, in order of first use, in
// lower case; a formula that does not compile adds none.
std::vector<std::string> SurfaceParameters(
    const std::vector<SurfaceTexts>& surfaces);

// Whether the surfaces need the mesh's drawing (several, a parametric one,
// one with its own domain or colour, or none shown) rather than the
// lattice painter of one explicit surface over the domain fields.
bool NeedsMesh(const std::vector<SurfaceTexts>& surfaces);

}  // namespace persplot
