// A binary space partition of a mesh's faces: polygons cut where they cross
// or overlap in depth, so that for any eye they can be drawn one over the
// other, far to near, and come out right; what a vector file (SVG, PDF),
// which has no depth test, needs for crossing and closed surfaces.
//
// Each node holds a plane and the polygons lying in it; the polygons in
// front of the plane go to one subtree, those behind to the other, and a
// polygon across it is split in two. Drawn from an eye in front of a
// plane, everything behind it comes first, then the plane's polygons, then
// what lies in front: nothing drawn later can then lie behind anything
// drawn before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graph3d/box_space.h"
#include "graph3d/bsp_smooth_fill.h"
#include "graph3d/canvas.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/geometry/polygon_split.h"
#include "graph3d/mesh.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

struct BspStatistics {
  std::size_t faces = 0;     // of the mesh
  std::size_t polygons = 0;  // in the tree, after splitting
  std::size_t splits = 0;    // polygons cut in two
  std::size_t nodes = 0;
  std::size_t depth = 0;     // nodes on the longest path from the root
};

class BspTree {
 public:
  // The tree over the faces of the mesh in box space: a quad that is flat
  // and convex as one polygon, any other as its two triangles c1 c2 c3 and
  // c3 c4 c1. Corners nearer a plane than a billionth of the mesh's size
  // count as on it. A set `cancel` flag ends the building with
  // EvaluationCancelled.
  BspTree(const Mesh& mesh, const BoxSpace& box,
          const CancelFlag* cancel = nullptr);

  const BspStatistics& Statistics() const { return statistics_; }

  // Calls visit(corners, count, face) for every polygon (corners in box
  // units, face an index of the mesh's faces), far to near as seen by the
  // eye of `view`, whose box must be the tree's: from its point in central
  // projection, from its direction in orthographic one.
  template <typename Visit>
  void WalkBackToFront(const View& view, Visit&& visit) const;

 private:
  struct Polygon {
    std::uint32_t first = 0;  // into corners_
    std::uint32_t count = 0;
    std::uint32_t face = 0;
  };
  struct Node {
    Plane3 plane;
    std::uint32_t firstPolygon = 0;  // into nodePolygons_
    std::uint32_t polygonCount = 0;
    std::int32_t front = -1;
    std::int32_t back = -1;
  };
  class Builder;

  // Whether the eye stands in front of the node's plane.
  bool EyeInFront(const Node& node, const View& view) const;

  std::vector<Point3> corners_;
  std::vector<Polygon> polygons_;
  std::vector<std::uint32_t> nodePolygons_;
  std::vector<Node> nodes_;
  BspStatistics statistics_;
};

// The mesh's face edges to draw over the tree's polygons: the sides of
// each face, not the cuts the tree made in it (nor the diagonal of a quad
// it took as two triangles).
struct BspEdges {
  const Mesh* mesh = nullptr;  // the tree's; none: no edges
  RgbColor colour;
};

// Fills every polygon of the tree that has a colour (colours[face]) into
// the canvas, far to near from the view's eye, each cut to what the view
// shows, and strokes the parts of its face's edges it carries right after
// it, so that nearer polygons cover them: a picture right for crossing and
// closed surfaces without a depth test.
// With `smooth`, a polygon wholly within what the view shows is shaded
// between its corners' light; one cut at the view's border keeps its
// face's colour.
void PaintBspTree(const BspTree& tree,
                  std::span<const std::optional<RgbColor>> colours,
                  const View& view, Canvas& canvas,
                  const SmoothPieceFill* smooth = nullptr,
                  const BspEdges& edges = {});

template <typename Visit>
void BspTree::WalkBackToFront(const View& view, Visit&& visit) const {
  if (nodes_.empty()) return;
  // Entries >= 0 are nodes to visit; ~k draws node k's own polygons.
  std::vector<std::int32_t> pending{0};
  while (!pending.empty()) {
    const std::int32_t entry = pending.back();
    pending.pop_back();
    if (entry < 0) {
      const Node& node = nodes_[~entry];
      for (std::uint32_t k = 0; k < node.polygonCount; ++k) {
        const Polygon& p = polygons_[nodePolygons_[node.firstPolygon + k]];
        visit(corners_.data() + p.first, static_cast<int>(p.count), p.face);
      }
      continue;
    }
    const Node& node = nodes_[entry];
    const bool inFront = EyeInFront(node, view);
    const std::int32_t nearSide = inFront ? node.front : node.back;
    const std::int32_t farSide = inFront ? node.back : node.front;
    // Last pushed, first drawn: the far side, the plane, the near side.
    if (nearSide >= 0) pending.push_back(nearSide);
    pending.push_back(~entry);
    if (farSide >= 0) pending.push_back(farSide);
  }
}

}  // namespace graph3d
