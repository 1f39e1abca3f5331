/*
 * BuildSurfaceSet compiles and evaluates each plan in turn and appends its faces to one shared
 * mesh, tagged with the plan's index. Explicit plans go through one evaluated Surface, parametric
 * ones through three coordinate surfaces that are zipped into points. A compile error abandons the
 * whole set, so a returned set has one member for each plan, in plan order. Bounds and coincident
 * points are worked out last, when the mesh holds every surface.
 */
#include "app/modern/surface_set.h"

#include <array>
#include <span>

#include "app/picture/colours.h"
#include "graph3d/expr/modern_language.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/mesh_normals.h"
#include "graph3d/surface_evaluation.h"

namespace persplot {
namespace {

// Light tints of distinct hues (after ColorBrewer's Set3 and Pastel1): the
// flat light darkens them by the angle to the light, so dark ones would
// hide the shape.
constexpr graph3d::RgbColor kQualitative[] = {
    kFrontColor,      {150, 230, 140}, {255, 160, 190}, {255, 235, 120},
    {200, 170, 255},  {120, 210, 200}, {230, 190, 140}, {200, 200, 200},
};

std::string Named(std::size_t index, const SurfacePlan& plan) {
  return "surface " + std::to_string(index + 1) + " (" + plan.label + ")";
}

// The formula compiled over `variables` with its parameters bound; the
// language's message otherwise.
std::string Compile(const std::string& text,
                    std::span<const std::string_view> variables,
                    const graph3d::ParameterValues& values,
                    graph3d::PostfixProgram& program) {
  graph3d::ModernFormula compiled;
  std::string message = graph3d::CompileModernFormula(text, variables, compiled);
  if (message.empty()) {
    message = graph3d::BindParameters(compiled, values, program);
  }
  return message;
}

// The first undefined point carries a meaning only when there is one, so a zero count leaves the
// message alone.
void InModernWords(graph3d::UndefinedPoints& undefined) {
  if (undefined.count > 0) {
    undefined.firstMessage = graph3d::ModernMessageOf(undefined.first);
  }
}

// X, Y and Z evaluated as three lattices of u and v; a point is undefined
// where one of them is, and the first message is the first coordinate's
// that has one.
bool AddParametricPlan(const SurfacePlan& plan, std::size_t index,
                       const graph3d::ParameterValues& values,
                       graph3d::RgbColor front, graph3d::RgbColor back,
                       SurfaceSet& set, SetMember& member, std::string& message,
                       const graph3d::CancelFlag* cancel) {
  static const char* const kCoordinateNames[] = {"X", "Y", "Z"};
  std::array<graph3d::Surface, 3> coordinates;
  for (int k = 0; k < 3; ++k) {
    graph3d::PostfixProgram program;
    const std::string error =
        Compile(plan.coordinates[k], graph3d::modern::kParametricVariables,
                values, program);
    if (!error.empty()) {
      message = Named(index, plan) + ", " + kCoordinateNames[k] + ": " + error;
      return false;
    }
    coordinates[k] = graph3d::EvaluateSurface(program, plan.lattice, 0, cancel);
    graph3d::UndefinedPoints& undefined = coordinates[k].Undefined();
    InModernWords(undefined);
    // This keeps the first failing coordinate's message and position. The count copied along with
    // it is provisional: it covers one coordinate only, and the count of points undefined in any
    // of the three replaces it below.
    if (undefined.count > 0 && member.undefined.count == 0) {
      member.undefined = undefined;
    }
  }
  // The callback ignores the u and v it is given and reads the heights evaluated above by column
  // and row. It therefore relies on being called once for each lattice row, in order, as row moves
  // on by one at each call.
  std::int32_t row = 0;
  const std::int32_t across = plan.lattice.PointsX();
  std::int64_t undefinedPoints = 0;
  graph3d::AddParametric(
      set.mesh, plan.lattice,
      [&](const double*, const double*, std::size_t count,
          graph3d::Point3* out) {
        for (std::size_t i = 0; i < count; ++i) {
          const auto column = static_cast<std::int32_t>(i);
          out[i] = {coordinates[0].Height(column, row),
                    coordinates[1].Height(column, row),
                    coordinates[2].Height(column, row)};
          // A point is counted once however many coordinates fail there. With X undefined at
          // points A and B, and Y at B and C, this gives 3, where adding the coordinates' own
          // counts would give 4.
          if (column < across && !(coordinates[0].Defined(column, row) &&
                                   coordinates[1].Defined(column, row) &&
                                   coordinates[2].Defined(column, row))) {
            ++undefinedPoints;
          }
        }
        ++row;
      },
      front, back, static_cast<std::int32_t>(index), cancel);
  member.undefined.count = undefinedPoints;
  return true;
}

}  // namespace

// The index wraps round, so with eight colours the surface at index 8 takes the first colour
// again.
graph3d::RgbColor SurfaceColour(std::size_t index) {
  return kQualitative[index % std::size(kQualitative)];
}

graph3d::RgbColor BackColourOf(graph3d::RgbColor front) {
  auto toward = [](std::uint8_t part) {
    // One part of the front to two parts of 150: 255 becomes (255 + 300) / 3 = 185 and 0 becomes
    // 100, so the result fits a byte.
    return static_cast<std::uint8_t>((part + 2 * 150) / 3);
  };
  return {toward(front.red), toward(front.green), toward(front.blue)};
}

std::optional<SurfaceSet> BuildSurfaceSet(
    const std::vector<SurfacePlan>& plans,
    const graph3d::ParameterValues& values, std::string& message,
    const graph3d::CancelFlag* cancel) {
  SurfaceSet set;
  // Totals over all plans, so that the mesh's vectors can be reserved once instead of growing with
  // each surface. The segment counts are widened before they are multiplied.
  std::size_t points = 0, cells = 0;
  for (const SurfacePlan& plan : plans) {
    points += plan.lattice.PointCount();
    cells += static_cast<std::size_t>(plan.lattice.segmentsX) *
             static_cast<std::size_t>(plan.lattice.segmentsY);
  }
  set.mesh.points.reserve(points);
  set.mesh.faces.reserve(cells);
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const SurfacePlan& plan = plans[k];
    SetMember member;
    member.label = plan.label;
    member.colour = plan.colour ? *plan.colour : SurfaceColour(k);
    if (!plan.palette.empty()) member.palette = PaletteNamed(plan.palette);
    member.points = static_cast<std::int64_t>(plan.lattice.PointCount());
    // A lone plan without a colour has just been given SurfaceColour(0), the classic front, so it
    // gets the matching classic back. A lone plan that names its colour gets a back mixed from it.
    const bool classicColours = plans.size() == 1 && !plan.colour;
    const graph3d::RgbColor back =
        classicColours ? kBackColor : BackColourOf(member.colour);
    if (plan.kind == SurfaceKind::kParametric) {
      if (!AddParametricPlan(plan, k, values, member.colour, back, set, member,
                             message, cancel)) {
        return std::nullopt;
      }
    } else {
      graph3d::PostfixProgram program;
      const std::string error = Compile(
          plan.formula, graph3d::modern::kSurfaceVariables, values, program);
      if (!error.empty()) {
        message = Named(k, plan) + ": " + error;
        return std::nullopt;
      }
      graph3d::Surface surface =
          graph3d::EvaluateSurface(program, plan.lattice, 0, cancel);
      member.undefined = surface.Undefined();
      InModernWords(member.undefined);
      graph3d::AddSurface(set.mesh, surface, member.colour, back,
                          static_cast<std::int32_t>(k));
    }
    // Pushed once for each plan, after its faces were tagged with k, so that a face's surface
    // number is its member's index. Skipping a plan here would shift the legend and the palettes
    // against the faces.
    set.members.push_back(std::move(member));
  }
  set.defined = set.mesh.Bounds(set.bounds);
  // Kept with the set, for its smooth light in every view to come.
  graph3d::KeepCoincidentPoints(set.mesh);
  return set;
}

}  // namespace persplot
