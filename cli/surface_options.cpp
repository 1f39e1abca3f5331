/*
 * Turns the surface options into a list and checks it before any frame is drawn. ReadSurfaceTexts
 * gets the list from SurfaceListOf, and NeedsMesh decides whether the mesh options are filled in
 * at all. The ranges and plans parsed at the end are dropped: parsing them here only brings their
 * errors forward.
 */
#include "cli/surface_options.h"

#include <utility>

namespace persplot::cli {

std::vector<SurfaceTexts> SurfaceListOf(const RenderTexts& texts) {
  // One formula on the command line replaces the plot file's whole list; the two are never merged.
  // Two formulas and one parametric give three surfaces, the parametric one last, whatever their
  // order among the arguments.
  if (texts.formulas.empty() && texts.parametrics.empty()) {
    if (!texts.surfaces.empty()) return texts.surfaces;
    return {SurfaceTexts{SurfaceKind::kExplicit, texts.fields.EditRov}};
  }
  std::vector<SurfaceTexts> surfaces;
  for (const std::string& formula : texts.formulas) {
    surfaces.push_back({SurfaceKind::kExplicit, formula});
  }
  for (const std::string& formula : texts.parametrics) {
    surfaces.push_back({SurfaceKind::kParametric, formula});
  }
  return surfaces;
}

bool ReadSurfaceTexts(const RenderTexts& texts, RenderOptions& options,
                      std::string& error) {
  const std::vector<SurfaceTexts> surfaces = SurfaceListOf(texts);
  const bool mesh = NeedsMesh(surfaces);
  const bool rangeGiven = texts.Given("--u") || texts.Given("--v");
  if (!texts.modern && (mesh || rangeGiven)) {
    error = "several surfaces (--formula given again, a plot file's "
            "[[surface]]), --parametric, --u and --v need --modern";
    return false;
  }
  // Without a mesh, options.surfaces, u and v stay as they were.
  if (!mesh) {
    if (rangeGiven) {
      error = "--u and --v need --parametric";
      return false;
    }
    return true;
  }
  // The frame holds the whole box already: --fit alone leaves it standing.
  if (texts.fit && !texts.fixY2) {
    // Giving any one of the four edges is enough to turn the window back on.
    options.pictureWindow = false;
    for (const char* name : {"--x1", "--x2", "--y1", "--y2"}) {
      if (texts.Given(name)) options.pictureWindow = true;
    }
  }
  options.surfaces = surfaces;
  if (texts.Given("--u")) options.u = texts.u;
  if (texts.Given("--v")) options.v = texts.v;
  // The ranges and the parametric formulas' form are checked now, with the
  // animated parameter at its first value; the formulas themselves when
  // they are compiled.
  graph3d::ParameterValues values = options.parameters;
  // The starting value replaces a fixed parameter of the same name, in this local copy only.
  if (options.animation) values[options.animation->name] = options.animation->from;
  for (const auto& [name, text] : {std::pair{"--u", &options.u},
                                    std::pair{"--v", &options.v}}) {
    double low = 0.0, high = 0.0;
    if (!ReadRange(*text, values, low, high, error)) {
      error = std::string(name) + " " + error;
      return false;
    }
  }
  SurfaceDefaults defaults;
  defaults.u = options.u;
  defaults.v = options.v;
  std::vector<SurfacePlan> plans;
  if (!ReadSurfacePlans(surfaces, defaults, values, plans, error)) return false;
  return true;
}

}  // namespace persplot::cli
