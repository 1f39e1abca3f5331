// The modern picture of several surfaces (or a parametric one): the box
// spans them all, colour by height shares one scale and one colour bar, a
// legend names each surface. The raster picture is drawn with a depth test
// at every pixel; a vector file from a BSP tree, its polygons cut where
// they cross, since it has no depth test.
#pragma once

#include <cstdio>
#include <string>

#include "app/intake/modern_fields.h"
#include "app/modern/legend.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/modern/modern_picture.h"
#include "app/modern/surface_set.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "graph3d/expr/cancel_flag.h"

namespace persplot {

// The heights a set shows: the box's bottom and top (the lowest and
// highest point its faces use, or the given limits; a pole is not cut off
// automatically), the cut, and with `colours` the faces' heights' range
// for colours (a pass over every face, which colouring by sides needs not).
ShownHeights SetHeightsShown(const SurfaceSet& set, const HeightLimits& limits,
                             bool colours = true);

// The box of the set: its faces' extent across, the shown heights up.
ModernPlacement PlaceSurfaceSet(const SurfaceSet& set,
                                const ShownHeights& heights,
                                const ModernCamera& camera,
                                const ModernAim& aim);

// The picture: background, the box's hidden edges, the faces with the
// depth test (supersampled as the look says, edges as the look says), the
// box's visible edges, the colour bar and the legend. `how.pick` is not
// filled.
ModernFrame PaintSurfaceSetFrame(const SurfaceSet& set,
                                 const ModernCamera& camera,
                                 const ModernAim& aim, PictureSize size,
                                 const ModernLook& look,
                                 const ModernPainting& how = {});

// The legend's entries: each surface's label, and its colour; for a
// surface coloured by height (all with the look's, or one with a palette
// of its own) that palette's colours over the heights its shown faces
// take, from its lowest to its highest (none when it shows no face), so
// that a swatch tells where on the colour scale its surface lies.
std::vector<LegendEntry> SetLegend(const SurfaceSet& set,
                                   const ShownHeights& heights,
                                   const ModernLook& look);

// The same picture as SVG or PDF, as WriteModernVector writes one surface
// (faces as filled polygons far to near from the BSP tree, each with its
// part of the faces' edges when the look has them).
bool WriteSurfaceSetVector(const SurfaceSet& set, const ModernCamera& camera,
                           const ModernAim& aim, PictureSize size,
                           const ModernLook& look, PictureFormat format,
                           std::FILE* stream, const std::string& name,
                           std::string& error,
                           const graph3d::CancelFlag* cancel = nullptr);

// The same into the file `path`, created or truncated; a cancelled file is
// removed.
bool SaveSurfaceSetVector(const SurfaceSet& set, const ModernCamera& camera,
                          const ModernAim& aim, PictureSize size,
                          const ModernLook& look, PictureFormat format,
                          const std::string& path, std::string& error,
                          const graph3d::CancelFlag* cancel = nullptr);

}  // namespace persplot
