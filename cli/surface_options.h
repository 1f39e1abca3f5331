// The render options that describe several and parametric surfaces:
// --formula given again, --parametric, --u, --v, and a plot file's list of
// surfaces.
#pragma once

#include <string>
#include <vector>

#include "app/intake/surface_list.h"
#include "cli/render_options.h"

namespace persplot::cli {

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

}  // namespace persplot::cli
