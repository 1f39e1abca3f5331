/*
 * Turns the texts that describe surfaces into checked render options, and carries such surfaces to
 * and from a plot file. ApplySurfaceEntries fills texts.surfaces and stores a problem as text
 * instead of failing; ReadSurfaceTexts reports it later. Reading and writing both take their list
 * from SurfaceListOf, so they agree on which source wins. ReadSurfaceTexts needs
 * options.parameters and options.animation filled beforehand, because the ranges and plans are
 * read with those values.
 */
#include "app/options/surface_options.h"

#include <algorithm>
#include <utility>

#include "app/modern/palette.h"

namespace persplot {

namespace {

SurfaceTexts SurfaceOf(SurfaceKind kind, const std::string& formula) {
  SurfaceTexts surface;
  surface.kind = kind;
  surface.formula = formula;
  return surface;
}

}  // namespace

std::vector<SurfaceTexts> SurfaceListOf(const RenderTexts& texts) {
  // One entry in either list sets the whole plot file's list aside; nothing is merged. With three
  // surfaces in the file and one formula here, the result is one surface.
  if (texts.formulas.empty() && texts.parametrics.empty()) {
    if (!texts.surfaces.empty()) return texts.surfaces;
    return {SurfaceOf(SurfaceKind::kExplicit, texts.fields.EditRov)};
  }
  std::vector<SurfaceTexts> surfaces;
  // Messages such as "surface 2" count in this order: with one --formula and one --parametric, the
  // parametric one is 2 even when typed first.
  for (const std::string& formula : texts.formulas) {
    surfaces.push_back(SurfaceOf(SurfaceKind::kExplicit, formula));
  }
  for (const std::string& formula : texts.parametrics) {
    surfaces.push_back(SurfaceOf(SurfaceKind::kParametric, formula));
  }
  return surfaces;
}

bool ReadSurfaceTexts(const RenderTexts& texts, RenderOptions& options,
                      std::string& error) {
  // Tested before the list is chosen, so a malformed [[surface]] stops the render even where the
  // command line's surfaces would replace it.
  if (!texts.surfaceProblem.empty()) {
    error = texts.surfaceProblem;
    return false;
  }
  const std::vector<SurfaceTexts> surfaces = SurfaceListOf(texts);
  const bool mesh = NeedsMesh(surfaces);
  const bool rangeGiven = texts.Given("--u") || texts.Given("--v");
  if (!texts.modern && (mesh || rangeGiven)) {
    error = "several surfaces (--formula given again, a plot file's "
            "[[surface]]), --parametric, --u and --v need --modern";
    return false;
  }
  // On this path options.surfaces is left untouched; empty, it stands for the one explicit surface
  // of the fields.
  if (!mesh) {
    if (rangeGiven) {
      error = "--u and --v need --parametric";
      return false;
    }
    return true;
  }
  // The frame holds the whole box already: --fit alone leaves it standing.
  if (texts.fit && !texts.fixY2) {
    // Cleared first to drop a window chosen earlier; any single x or y bound given brings it back.
    options.pictureWindow = false;
    for (const char* name : {"--x1", "--x2", "--y1", "--y2"}) {
      if (texts.Given(name)) options.pictureWindow = true;
    }
  }
  options.surfaces = surfaces;
  // Goes by Given, not by emptiness, so an empty text that was given reaches ReadRange instead of
  // turning into the default.
  if (texts.Given("--u")) options.u = texts.u;
  if (texts.Given("--v")) options.v = texts.v;
  // The ranges and the parametric formulas' form are checked now, with the
  // animated parameter at its first value; the formulas themselves when
  // they are compiled.
  graph3d::ParameterValues values = options.parameters;
  // Written into the copy only; options.parameters keeps the value it had.
  if (options.animation) values[options.animation->name] = options.animation->from;
  for (const auto& [name, text] : {std::pair{"--u", &options.u},
                                    std::pair{"--v", &options.v}}) {
    // The bounds are discarded: this call is for its verdict and its message, which then gets the
    // option's name in front.
    double low = 0.0, high = 0.0;
    if (!ReadRange(*text, values, low, high, error)) {
      error = std::string(name) + " " + error;
      return false;
    }
  }
  for (std::size_t k = 0; k < surfaces.size(); ++k) {
    const std::string& palette = surfaces[k].palette;
    if (!palette.empty() && !PaletteNamed(palette)) {
      error = "surface " + std::to_string(k + 1) + ": palette must be " +
              kPaletteNames + ": " + palette;
      return false;
    }
  }
  // The plans are thrown away too; options keeps the texts, and only a failure with its message
  // matters here.
  SurfaceDefaults defaults;
  defaults.u = options.u;
  defaults.v = options.v;
  std::vector<SurfacePlan> plans;
  if (!ReadSurfacePlans(surfaces, defaults, values, plans, error)) return false;
  return true;
}

namespace {

constexpr PlotKey kSurfaceFileKeys[] = {
    {"formula", false}, {"parametric", false}, {"x", false},
    {"y", false},       {"u", false},          {"v", false},
    {"colour", false},  {"palette", false},    {"label", false},
    {"shown", true},
};

// Where a key's text goes: the domain's keys by the surface's kind.
std::string* TextOf(SurfaceTexts& surface, std::string_view key) {
  // Each pair shares one member, so the surface's kind alone tells later which meaning the text
  // has.
  if (key == "formula" || key == "parametric") return &surface.formula;
  if (key == "x" || key == "u") return &surface.first;
  if (key == "y" || key == "v") return &surface.second;
  if (key == "colour") return &surface.colour;
  if (key == "palette") return &surface.palette;
  if (key == "label") return &surface.label;
  // Reached by "shown", which ApplySurfaceEntries handles itself. A new key needs a branch here or
  // there, or its text is dropped silently.
  return nullptr;
}

// What is wrong with one [[surface]]'s keys together, or "".
std::string SurfaceProblem(const std::vector<PlotEntry>& entries) {
  auto has = [&](std::string_view key) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const PlotEntry& e) { return e.key == key; });
  };
  // Equality catches both keys and neither. Past this point exactly one is present, so
  // `parametric` alone decides which domain keys fit.
  if (has("formula") == has("parametric")) {
    return "takes formula or parametric, one of them";
  }
  const bool parametric = has("parametric");
  if (parametric && (has("x") || has("y"))) {
    return "a parametric surface takes u and v, not x and y";
  }
  if (!parametric && (has("u") || has("v"))) {
    return "a surface of x and y takes x and y, not u and v";
  }
  return "";
}

}  // namespace

std::span<const PlotKey> SurfaceFileKeys() { return kSurfaceFileKeys; }

void ApplySurfaceEntries(const PlotFile& file, RenderTexts& texts) {
  for (std::size_t k = 0; k < file.surfaces.size(); ++k) {
    const std::vector<PlotEntry>& entries = file.surfaces[k];
    const std::string problem = SurfaceProblem(entries);
    if (!problem.empty() && texts.surfaceProblem.empty()) {
      const int line = entries.empty() ? 0 : entries.front().line;
      texts.surfaceProblem =
          texts.plotFile + (line > 0 ? " line " + std::to_string(line) : "") +
          ": [[surface]] " + std::to_string(k + 1) + " " + problem;
    }
    SurfaceTexts surface;
    for (const PlotEntry& entry : entries) {
      if (entry.key == "parametric") surface.kind = SurfaceKind::kParametric;
      if (entry.key == "shown") surface.shown = entry.text == "true";
      if (std::string* text = TextOf(surface, entry.key)) *text = entry.text;
    }
    // Appended even when it has a problem, since ReadSurfaceTexts refuses the texts before using
    // the list.
    texts.surfaces.push_back(std::move(surface));
  }
}

void AddSurfaceEntries(const RenderTexts& texts, PlotFile& file) {
  const std::vector<SurfaceTexts> surfaces = SurfaceListOf(texts);
  if (!NeedsMesh(surfaces)) return;
  for (const SurfaceTexts& surface : surfaces) {
    const bool parametric = surface.kind == SurfaceKind::kParametric;
    std::vector<PlotEntry> entries;
    entries.push_back({parametric ? "parametric" : "formula", surface.formula});
    const std::pair<const char*, const std::string*> optional[] = {
        {parametric ? "u" : "x", &surface.first},
        {parametric ? "v" : "y", &surface.second},
        {"colour", &surface.colour},
        {"palette", &surface.palette},
        {"label", &surface.label}};
    for (const auto& [key, text] : optional) {
      // Empty texts are left out, so the file holds only what was set.
      if (!text->empty()) entries.push_back({key, *text});
    }
    // Written only for a hidden surface; reading the file back relies on a new SurfaceTexts being
    // shown.
    if (!surface.shown) entries.push_back({"shown", "false"});
    file.surfaces.push_back(std::move(entries));
  }
}

}  // namespace persplot
