// The render options that describe several and parametric surfaces:
// --formula given again, --parametric, --u, --v, and a plot file's list of
// surfaces.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/intake/surface_list.h"
#include "app/plotfile/plot_file.h"
#include "app/options/render_options.h"

namespace persplot {

// The surfaces the texts describe: those of the command line (every
// --formula, then every --parametric) when it gives any, else the plot
// file's list, else the formula field's one surface.
std::vector<SurfaceTexts> SurfaceListOf(const RenderTexts& texts);

// Sets options.surfaces, u and v when the surfaces need the mesh
// (NeedsMesh); checks what can be checked before a frame: the modern
// picture, the form of every parametric formula and range. False with a
// usage message in `error`.
bool ReadSurfaceTexts(const RenderTexts& texts, RenderOptions& options,
                      std::string& error);

// The keys of a plot file's [[surface]]: formula (f(x, y)) or parametric
// ("X ; Y ; Z"), x and y (its domain, "A:B") or u and v (its ranges),
// colour ("#rrggbb"), label, shown (true or false).
std::span<const PlotKey> SurfaceFileKeys();

// The plot file's surfaces as texts (texts.surfaces), with a problem that
// the keys alone cannot show (formula and parametric both, x with
// parametric, ...) in texts.surfaceProblem, for ReadSurfaceTexts.
void ApplySurfaceEntries(const PlotFile& file, RenderTexts& texts);

// The surfaces of `texts`, as SurfaceListOf gives them, into file.surfaces
// when they need the mesh (NeedsMesh); none otherwise.
void AddSurfaceEntries(const RenderTexts& texts, PlotFile& file);

}  // namespace persplot
