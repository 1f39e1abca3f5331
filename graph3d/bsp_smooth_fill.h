// A vector picture's pieces of a mesh's faces in smooth light: the light
// worked out at each corner of a piece from its face's point normals, and
// the canvas shading between the corners as finely as its format allows.
#pragma once

#include <cstdint>

#include "graph3d/canvas.h"
#include "graph3d/mesh.h"
#include "graph3d/mesh_light.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

class SmoothPieceFill {
 public:
  // The mesh, the light and the view must outlive it.
  SmoothPieceFill(const Mesh& mesh, const MeshLight& light, const View& view)
      : mesh_(mesh), light_(light), view_(view) {}

  // Fills a convex piece of face `face`: `corners` in box units, `camera`
  // the same in the eye's frame, all within what the view shows. False,
  // filling nothing, where its light is beyond a float's range.
  bool Fill(const Point3* corners, const CameraPoint* camera, int count,
            std::uint32_t face, Canvas& canvas) const;

 private:
  const Mesh& mesh_;
  const MeshLight& light_;
  const View& view_;
};

}  // namespace graph3d
