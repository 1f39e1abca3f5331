// Paints a mesh into a frame buffer with a depth test at every pixel: the
// picture of surfaces that cross, overlap themselves or close up, where no
// order of whole faces is right.
#pragma once

#include <optional>
#include <span>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/mesh.h"
#include "graph3d/mesh_light.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

class FrameBuffer;

struct DepthPainting {
  // Each face's outline (a quad's four sides, not its diagonal), lineWidth
  // pixels wide, drawn on the face's own pixels: a pixel whose centre lies
  // within half the width of a side shows the edge colour, so an edge is
  // hidden exactly where its face is.
  bool edges = false;
  RgbColor edgeColour{0, 0, 0};
  int lineWidth = 1;
  // Threads painting at once, each its own band of rows (0: one per core).
  // The picture is the same to the byte for any number.
  unsigned threads = 0;
  // Checked every few thousand triangles: once set, the painting ends with
  // EvaluationCancelled, the picture half drawn.
  const CancelFlag* cancel = nullptr;
  // Smooth light, when given: each face lit pixel by pixel. Its shader
  // still decides whether it shows, and its colour stays for a face that
  // cannot be lit so (a corner behind the eye).
  const MeshLight* smooth = nullptr;
};

// Paints every face given a colour (colours[f] for mesh.faces[f]; a face
// without one is left out) over what the picture holds, which must be the
// view's size. A pixel shows the face nearest the eye along its line of
// sight through its centre, depths interpolated as they lie in space
// (perspective-correct); faces are cut at the eye's plane and the plot
// area, and each covers the pixels of ForEachConvexSpan, so faces that
// share a side leave no crack. Of faces at the same depth the first wins.
void PaintMeshWithDepth(const Mesh& mesh,
                        std::span<const std::optional<RgbColor>> colours,
                        const View& view, const DepthPainting& painting,
                        FrameBuffer& picture);

// The same with each face's colour asked of `shade` only for the faces that
// cover a pixel centre, once each, from several threads at once: on a fine
// mesh many a face covers none.
void PaintMeshWithDepth(const Mesh& mesh, const FaceShader& shade,
                        const View& view, const DepthPainting& painting,
                        FrameBuffer& picture);

}  // namespace graph3d
