/*
 * Paints a SurfaceSet either into a pixel frame or as vector content. Both ways first settle how
 * each surface is coloured, then the heights shown, then the layout, and then call
 * PaintSetContent, which fixes the drawing order and leaves the faces to a callback. The frame's
 * callback uses a depth painter on the pixel buffer; the vector one sorts the faces with a BSP
 * tree and draws through the canvas. The set itself is never changed: colouring by height works on
 * a copy of its mesh, so one set can serve many views.
 */
#include "app/modern/surface_set_picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/modern/legend.h"
#include "app/modern/modern_content.h"
#include "app/modern/surface_light.h"
#include "app/modern/vector_picture.h"
#include "app/picture/background.h"
#include "app/picture/colours.h"
#include "app/picture/labelled_raster_canvas.h"
#include "graph3d/bsp_tree.h"
#include "graph3d/depth_painter.h"
#include "graph3d/light.h"
#include "graph3d/mesh_normals.h"
#include "graph3d/pixel_light.h"
#include "graph3d/raster/downsample.h"

namespace persplot {
namespace {

// A swatch of colour by height: as many bands as a swatch has pixels at
// the usual label sizes.
constexpr int kLegendBands = 12;

int CornerCount(const graph3d::MeshFace& face) { return face.Quad() ? 4 : 3; }

// A face's height for its colour: the mean of its corners', as a cell's.
double FaceHeight(const graph3d::Mesh& mesh, const graph3d::MeshFace& face) {
  const graph3d::Point3* p = mesh.points.data();
  if (face.Quad()) {
    return CellHeight(p[face.corners[0]].z, p[face.corners[1]].z,
                      p[face.corners[2]].z, p[face.corners[3]].z);
  }
  // Thirds first, so that heights near the largest double stay finite.
  return p[face.corners[0]].z / 3 + p[face.corners[1]].z / 3 +
         p[face.corners[2]].z / 3;
}

// Whether every corner lies within the shown heights; a face reaching
// beyond is left out whole.
bool Within(const graph3d::Mesh& mesh, const graph3d::MeshFace& face,
            const ShownHeights& heights) {
  for (int k = 0; k < CornerCount(face); ++k) {
    const double z = mesh.points[face.corners[k]].z;
    // Written as a negated range test so that a NaN height counts as outside. Both limits
    // themselves are inside.
    if (!(z >= heights.cutBelow && z <= heights.cutAbove)) return false;
  }
  return true;
}

// How a set's surfaces take their colours: by height in a palette (a
// surface's own, or the look's when the look colours by height) or in
// their own colours; and the look as the layout and the colour bar see it,
// colouring by height in the bar's palette (the look's, or else the first
// surface's own) when any surface is coloured so.
struct SetColouring {
  std::vector<std::optional<Palette>> palettes;  // by member
  ModernLook look;
  bool byHeight = false;  // any surface
};

// Say the members' own palettes are none, A and B. If the look does not colour by height, the
// result is none, A, B, and the look is switched to height colouring with A for the bar. If the
// look colours by height in P, the result is P, A, B and the bar stays with P.
SetColouring ColouringOf(const SurfaceSet& set, const ModernLook& look) {
  SetColouring colouring;
  colouring.look = look;
  const bool all = look.colouring == Colouring::kHeight;
  for (const SetMember& member : set.members) {
    std::optional<Palette> palette = member.palette;
    if (!palette && all) palette = look.palette;
    // byHeight is still false only until the first coloured surface has been seen, so later
    // palettes cannot replace the bar's. It must be tested before it is updated below.
    if (palette && !colouring.byHeight && !all) {
      colouring.look.colouring = Colouring::kHeight;
      colouring.look.palette = *palette;
    }
    colouring.byHeight = colouring.byHeight || palette.has_value();
    colouring.palettes.push_back(palette);
  }
  return colouring;
}

// The mesh with each face of a surface coloured by height in its palette
// on the shared scale, both sides alike; the others as they are.
graph3d::Mesh ColouredByHeight(const graph3d::Mesh& mesh,
                               const ShownHeights& heights,
                               const SetColouring& colouring) {
  // A full copy, because the set's mesh is shared between pictures and its faces must keep their
  // own colours.
  graph3d::Mesh coloured = mesh;
  const double span = heights.colourHigh - heights.colourLow;
  for (graph3d::MeshFace& face : coloured.faces) {
    const auto member = static_cast<std::size_t>(face.surface);
    // A face whose surface number has no palette keeps its colours. A negative number becomes a
    // huge index in the cast and is skipped by the same test.
    if (member >= colouring.palettes.size() || !colouring.palettes[member]) {
      continue;
    }
    // With a range of 10 to 30, a face at height 15 gets 0.25. A range of no extent gives the
    // palette's middle instead of dividing by zero.
    const double t = span > 0.0 ? (FaceHeight(mesh, face) - heights.colourLow) /
                                      span
                                : 0.5;
    face.front = face.back = PaletteColour(*colouring.palettes[member], t);
  }
  return coloured;
}

// The look's light, one colour a face (the flat light, and the colour of a
// face that smooth light cannot reach), faces beyond a height cut left out.
graph3d::FaceShader SetShader(const graph3d::Mesh& mesh,
                              const graph3d::View& view,
                              const ModernCamera& camera,
                              const ModernLook& look,
                              const ShownHeights& heights) {
  graph3d::FaceShader shade = graph3d::MeshFaceShader(
      mesh, view, LightOf(look, camera, view), look.lighting);
  // Infinite cuts on both sides leave nothing to test, so the plain shader is returned without a
  // look at the corners of each face.
  if (std::isinf(heights.cutBelow) && std::isinf(heights.cutAbove)) {
    return shade;
  }
  // The mesh is captured by reference and must outlive the returned shader; the heights are
  // copied. An empty result is what leaves a face out.
  return [shade = std::move(shade), &mesh, heights](std::size_t f)
             -> std::optional<graph3d::RgbColor> {
    if (!Within(mesh, mesh.faces[f], heights)) return std::nullopt;
    return shade(f);
  };
}

// The smooth light of a mesh in one view, kept while it is painted.
struct SmoothSetLight {
  std::vector<graph3d::Point3> normals;
  std::vector<const graph3d::RgbColor*> palettes;  // by member
  std::unique_ptr<graph3d::PixelLight> pixelLight;
  graph3d::MeshLight light;
};

// None for flat shading.
std::unique_ptr<SmoothSetLight> SmoothLightOf(const graph3d::Mesh& mesh,
                                              const graph3d::View& view,
                                              const ModernCamera& camera,
                                              const ModernLook& look,
                                              const SetColouring& colouring,
                                              const ShownHeights& heights) {
  if (look.shading != Shading::kSmooth) return nullptr;
  auto smooth = std::make_unique<SmoothSetLight>();
  smooth->normals = graph3d::MeshPointNormals(mesh, view.Box());
  smooth->pixelLight = std::make_unique<graph3d::PixelLight>(
      look.lighting, LightOf(look, camera, view), view.Eye());
  smooth->light.normals = smooth->normals;
  smooth->light.light = smooth->pixelLight.get();
  // Without a colour range no palettes are set and the faces' own colours remain. A null entry
  // does the same for a single surface within a mixed set, and keeps the list in step with the
  // member indices.
  if (heights.colours) {
    for (const std::optional<Palette>& palette : colouring.palettes) {
      smooth->palettes.push_back(palette ? PaletteEntries(*palette) : nullptr);
    }
    // Assigned only after the loop, when the list has its final length.
    smooth->light.palettes = smooth->palettes;
    smooth->light.low = heights.colourLow;
    smooth->light.high = heights.colourHigh;
  }
  return smooth;
}

// Paints the faces of a mesh in a view with a shader, onto the picture.
using FacePainter = std::function<void(
    const graph3d::Mesh&, const graph3d::FaceShader&, const graph3d::View&)>;

// The legend by the palettes each surface is coloured in (none: its own
// colour), as SetLegend says.
std::vector<LegendEntry> LegendOf(
    const SurfaceSet& set, const ShownHeights& heights,
    const std::vector<std::optional<Palette>>& palettes) {
  // Starting with low above high marks a surface that has no face within the shown heights; the
  // test low <= high below recognises it.
  std::vector<double> low(set.members.size(), HUGE_VAL);
  std::vector<double> high(set.members.size(), -HUGE_VAL);
  for (const graph3d::MeshFace& face : set.mesh.faces) {
    const auto m = static_cast<std::size_t>(face.surface);
    if (face.surface < 0 || m >= set.members.size() ||
        !Within(set.mesh, face, heights)) {
      continue;
    }
    const double h = FaceHeight(set.mesh, face);
    low[m] = std::min(low[m], h);
    high[m] = std::max(high[m], h);
  }
  const double span = heights.colourHigh - heights.colourLow;
  auto share = [&](double h) {
    return span > 0.0 ? (h - heights.colourLow) / span : 0.5;
  };
  std::vector<LegendEntry> legend;
  for (std::size_t m = 0; m < set.members.size(); ++m) {
    const Palette* palette =
        m < palettes.size() && palettes[m] ? &*palettes[m] : nullptr;
    LegendEntry entry{set.members[m].label, {}};
    // Three cases: a surface in its own colour gets one swatch colour, one coloured by height gets
    // bands over the part of the scale its faces reach, and one with no shown face keeps its label
    // but has no colours.
    if (!palette || !heights.colours) {
      entry.colours.push_back(set.members[m].colour);
    } else if (low[m] <= high[m]) {
      const double from = share(low[m]), to = share(high[m]);
      // The first band is exactly the surface's lowest share and the last its highest: from 0.25
      // to 0.75, k = 0 gives 0.25 and k = 11 gives 0.25 + 0.5 * 11 / 11 = 0.75.
      for (int k = 0; k < kLegendBands; ++k) {
        entry.colours.push_back(PaletteColour(
            *palette, from + (to - from) * k / (kLegendBands - 1)));
      }
    }
    legend.push_back(std::move(entry));
  }
  return legend;
}

// Everything over the background, in the order of the one-surface picture.
void PaintSetContent(const SurfaceSet& set, const ShownHeights& heights,
                     const ModernCamera& camera, const ModernLayout& layout,
                     const SetColouring& colouring, double fontSize,
                     graph3d::Canvas& canvas, const FacePainter& paintFaces) {
  // This is the adjusted look, not the caller's, so the bar below is painted in the palette
  // ColouringOf chose for it.
  const ModernLook& look = colouring.look;
  const graph3d::View& view = layout.view;
  graph3d::AxesStyle style;
  style.fontSize = fontSize;
  graph3d::AxesLayout axes;
  // The hidden edges go down before the faces so that the surfaces can cover them, and the visible
  // axes come after the faces. Both use the one axes layout made here.
  if (layout.axes) {
    axes = LayOutModernAxes(layout, fontSize, canvas);
    graph3d::PaintHiddenEdges(view, axes, style, canvas);
  }
  std::optional<graph3d::Mesh> coloured;
  if (colouring.byHeight && heights.colours) {
    coloured = ColouredByHeight(set.mesh, heights, colouring);
  }
  // Refers either to the coloured copy, which lives until the end of this function, or to the
  // set's own mesh. The shader and the callback must get the same one, since faces are matched by
  // index.
  const graph3d::Mesh& mesh = coloured ? *coloured : set.mesh;
  paintFaces(mesh, SetShader(mesh, view, camera, look, heights), view);
  if (layout.axes) graph3d::PaintVisibleAxes(view, axes, style, canvas);
  if (layout.bar) {
    PaintColourBar(*layout.bar, look.palette, style, view.Width(),
                   view.Height(), canvas);
  }
  const std::vector<LegendEntry> legend =
      LegendOf(set, heights, colouring.palettes);
  // Below the title, also where a window given outright has the whole
  // picture for the plot.
  graph3d::PictureRect legendArea = view.PlotArea();
  if (layout.title) {
    legendArea.top = std::max(legendArea.top, layout.title->bottom);
  }
  PaintLegend(legend, legendArea, style, canvas);
  if (layout.title) PaintTitle(*layout.title, style.text, canvas);
}

ModernLayout LayOutSet(const SurfaceSet& set, const ShownHeights& heights,
                       const ModernCamera& camera, const ModernAim& aim,
                       const ModernLook& look, PictureSize size,
                       double fontSize, const graph3d::Canvas& measure) {
  return LayOutPlaced(PlaceSurfaceSet(set, heights, camera, aim), heights, aim,
                      look, size, fontSize, measure);
}

}  // namespace

// Runs the same steps as the painting does, so that a legend asked for separately agrees with the
// one in the picture, given the same heights and look.
std::vector<LegendEntry> SetLegend(const SurfaceSet& set,
                                   const ShownHeights& heights,
                                   const ModernLook& look) {
  return LegendOf(set, heights, ColouringOf(set, look).palettes);
}

// The height limits are settled first, because the colour range below is taken only from faces
// that lie within the cuts.
ShownHeights SetHeightsShown(const SurfaceSet& set, const HeightLimits& limits,
                             bool colours) {
  ShownHeights shown;
  const graph3d::AxesBox& box = set.bounds;
  shown.defined = set.defined;
  if (limits.kind == HeightLimitKind::kGiven) {
    // Given limits serve both as the axis range and as cuts. Without them the range follows the
    // bounds and the cuts keep their initial values.
    shown.low = shown.cutBelow = limits.low;
    shown.high = shown.cutAbove = limits.high;
  } else if (shown.defined) {
    shown.low = box.low[2];
    shown.high = box.high[2];
  }
  if (!colours) return shown;
  // The range spans the faces' mean heights, not the corners', as a face is coloured by its mean:
  // a lone triangle with corners at 0, 3 and 6 gives 3 for both ends. When no face lies within the
  // cuts, low stays above high and colours is not set.
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  for (const graph3d::MeshFace& face : set.mesh.faces) {
    if (!Within(set.mesh, face, shown)) continue;
    const double h = FaceHeight(set.mesh, face);
    low = std::min(low, h);
    high = std::max(high, h);
  }
  if (low <= high) {
    shown.colours = true;
    shown.colourLow = low;
    shown.colourHigh = high;
  }
  return shown;
}

ModernPlacement PlaceSurfaceSet(const SurfaceSet& set,
                                const ShownHeights& heights,
                                const ModernCamera& camera,
                                const ModernAim& aim) {
  graph3d::AxesBox box = set.bounds;
  if (!set.defined) {
    // Nothing to show: a box about the origin for the eye to look at.
    for (int k = 0; k < 3; ++k) {
      box.low[k] = -1.0;
      box.high[k] = 1.0;
    }
  }
  // Given limits hold even for a set with nothing defined: limits of 0 and 5 then give a box from
  // -1 to 1 in x and y and from 0 to 5 in z.
  if (heights.defined || aim.heights.kind == HeightLimitKind::kGiven) {
    box.low[2] = heights.low;
    box.high[2] = heights.high;
  }
  return PlaceBox(
      box, heights.defined || aim.heights.kind == HeightLimitKind::kGiven,
      camera, aim);
}

ModernFrame PaintSurfaceSetFrame(const SurfaceSet& set,
                                 const ModernCamera& camera,
                                 const ModernAim& aim, PictureSize size,
                                 const ModernLook& look,
                                 const ModernPainting& how) {
  // Everything is drawn factor times larger and shrunk at the end. A 400 x 300 picture at factor 2
  // is painted at 800 x 600, with labels and lines scaled by 2 as well, and comes back to 400 x
  // 300. A supersample of 0 or less counts as 1, and one above 4 as 4.
  const int factor = std::clamp(look.supersample, 1, 4);
  const PictureSize drawn{size.width * factor, size.height * factor};
  const double fontSize = LabelSize(size) * factor;
  const SetColouring colouring = ColouringOf(set, look);
  // Heights handed in are used as they are, including their colour range; if that says there are
  // no colours, the surfaces keep their own even when they name palettes.
  const ShownHeights heights =
      how.heights != nullptr
          ? *how.heights
          : SetHeightsShown(set, aim.heights, colouring.byHeight);
  graph3d::FrameBuffer picture =
      BackgroundPicture(drawn, look.background.colour);
  LabelledRasterCanvas canvas(picture, factor);  // lines a pixel wide
  // The layout gets the adjusted look, so that it sees height colouring also when only a surface's
  // own palette asks for it.
  ModernLayout layout = LayOutSet(set, heights, camera, aim, colouring.look,
                                  drawn, fontSize, canvas);
  graph3d::DepthPainting painting;
  painting.edges = look.edges;
  painting.edgeColour = kEdgeColor;
  painting.lineWidth = factor;
  painting.threads = how.threads;
  painting.cancel = how.cancel;
  PaintSetContent(set, heights, camera, layout, colouring, fontSize, canvas,
                  [&](const graph3d::Mesh& mesh,
                      const graph3d::FaceShader& shade,
                      const graph3d::View& view) {
                    const std::unique_ptr<SmoothSetLight> smooth =
                        SmoothLightOf(mesh, view, camera, look, colouring,
                                      heights);
                    // Points into the local smooth light, so it is good only for the painting call
                    // that follows.
                    painting.smooth = smooth ? &smooth->light : nullptr;
                    graph3d::PaintMeshWithDepth(mesh, shade, view, painting,
                                                picture);
                  });
  // Comes after the last drawing on the canvas, as it replaces the buffer the canvas was set up
  // with.
  if (factor != 1) picture = graph3d::Downsample(picture, factor);
  // The layout is still in the enlarged pixels; factor goes with it so that positions can be
  // converted. At factor 2, x = 400 in the layout is x = 200 in the picture.
  return {std::move(picture), std::move(layout), factor};
}

namespace {

// What a vector picture of the set holds over its background.
VectorContent SetVectorContent(const SurfaceSet& set,
                               const ModernCamera& camera,
                               const ModernAim& aim, PictureSize size,
                               const ModernLook& look,
                               const graph3d::CancelFlag* cancel) {
  // The content is laid out at the picture's own size, with no shrinking step afterwards.
  ModernLook drawn = look;
  drawn.supersample = 1;
  // The set and the aim are captured by reference, so the content must be run while they exist;
  // the camera and the look are copied. cancel is used in building the tree.
  return [&set, camera, &aim, size, drawn, cancel](graph3d::Canvas& canvas) {
    const double fontSize = LabelSize(size);
    const SetColouring colouring = ColouringOf(set, drawn);
    const ShownHeights heights =
        SetHeightsShown(set, aim.heights, colouring.byHeight);
    const ModernLayout layout = LayOutSet(set, heights, camera, aim,
                                          colouring.look, size, fontSize, canvas);
    PaintSetContent(
        set, heights, camera, layout, colouring, fontSize, canvas,
        [&](const graph3d::Mesh& mesh, const graph3d::FaceShader& shade,
            const graph3d::View& view) {
          // The canvas interface is all this callback draws through, with no pixel buffer to keep
          // depths for, so the tree has to supply the order in which faces cover one another.
          const graph3d::BspTree tree(mesh, view.Box(), cancel);
          // One colour for each face, worked out before painting and looked up by face index. An
          // entry stays empty where the shader leaves the face out.
          std::vector<std::optional<graph3d::RgbColor>> colours(
              mesh.faces.size());
          for (std::size_t f = 0; f < colours.size(); ++f) {
            colours[f] = shade(f);
          }
          const std::unique_ptr<SmoothSetLight> smooth =
              SmoothLightOf(mesh, view, camera, drawn, colouring, heights);
          // Declared out here so that it and the light it is built from last through PaintBspTree;
          // a null pointer there means flat colours.
          std::optional<graph3d::SmoothPieceFill> pieces;
          if (smooth) pieces.emplace(mesh, smooth->light, view);
          graph3d::BspEdges edges;
          if (drawn.edges) edges = {&mesh, kEdgeColor};
          graph3d::PaintBspTree(tree, colours, view, canvas,
                                pieces ? &*pieces : nullptr, edges);
        });
  };
}

}  // namespace

bool WriteSurfaceSetVector(const SurfaceSet& set, const ModernCamera& camera,
                           const ModernAim& aim, PictureSize size,
                           const ModernLook& look, PictureFormat format,
                           std::FILE* stream, const std::string& name,
                           std::string& error,
                           const graph3d::CancelFlag* cancel) {
  // The background is passed on its own because the content holds only what lies over it.
  return WriteVectorPicture(
      SetVectorContent(set, camera, aim, size, look, cancel), size,
      look.background, format, stream, name, error);
}

bool SaveSurfaceSetVector(const SurfaceSet& set, const ModernCamera& camera,
                          const ModernAim& aim, PictureSize size,
                          const ModernLook& look, PictureFormat format,
                          const std::string& path, std::string& error,
                          const graph3d::CancelFlag* cancel) {
  return SaveVectorPicture(
      SetVectorContent(set, camera, aim, size, look, cancel), size,
      look.background, format, path, error);
}

}  // namespace persplot
