#include "graph3d/bsp_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "graph3d/clip.h"
#include "graph3d/raster/polygon_spans.h"

namespace graph3d {
namespace {

// Corners nearer a plane than this share of the mesh's size are on it:
// well above the rounding of the corners and of the cuts (a few units in
// the 16th digit), well below anything a picture could show.
constexpr double kRelativeEpsilon = 1e-9;
// A corner the tree made on a face's edge lies on it within this share of
// the edge's length; a corner inside the face lies much farther off.
constexpr double kOnSegmentTolerance = 1e-7;

// Splitters are chosen among a few polygons spread over the set and, for a
// larger set, the three axis planes through the middle of its polygons,
// each judged on a sample. A polygon's own plane (an autopartition) costs
// no split where the surface curves away from it, but on a closed or
// gently curved surface it leaves every other polygon on one side, and a
// tree that only peels one polygon a node takes quadratic time to build.
// A plane through the middle halves the set at the price of a ring of
// splits. Each split costs kSplitWeight polygons of imbalance: the middle
// planes win while a set is large, and the polygons' own planes (no
// splits) once it is small.
constexpr int kPolygonCandidates = 5;
constexpr std::size_t kAxisCandidatesFrom = 64;
constexpr std::size_t kSample = 256;
constexpr long kSplitWeight = 8;
constexpr std::size_t kNodesBetweenChecks = 256;

Point3 Centroid(const Point3* corners, int count) {
  Point3 c{0.0, 0.0, 0.0};
  for (int k = 0; k < count; ++k) {
    c.x += corners[k].x;
    c.y += corners[k].y;
    c.z += corners[k].z;
  }
  return {c.x / count, c.y / count, c.z / count};
}

// Whether the flat polygon turns the same way at every corner.
bool ConvexIn(const Point3* corners, int count, const Plane3& plane) {
  for (int k = 0; k < count; ++k) {
    const Point3 a = corners[k], b = corners[(k + 1) % count],
                 c = corners[(k + 2) % count];
    const Point3 u{b.x - a.x, b.y - a.y, b.z - a.z};
    const Point3 v{c.x - b.x, c.y - b.y, c.z - b.z};
    const Point3 n = plane.normal;
    const double turn = n.x * (u.y * v.z - u.z * v.y) +
                        n.y * (u.z * v.x - u.x * v.z) +
                        n.z * (u.x * v.y - u.y * v.x);
    if (!(turn > 0.0)) return false;
  }
  return true;
}

}  // namespace

class BspTree::Builder {
 public:
  Builder(BspTree& tree, double epsilon, const CancelFlag* cancel)
      : tree_(tree), epsilon_(epsilon), cancel_(cancel) {}

  // Adds a polygon with area; returns whether it had any.
  bool AddPolygon(const Point3* corners, int count, std::uint32_t face) {
    Plane3 plane;
    if (!PlaneOfPolygon(corners, count, plane)) return false;
    tree_.polygons_.push_back({static_cast<std::uint32_t>(tree_.corners_.size()),
                               static_cast<std::uint32_t>(count), face});
    tree_.corners_.insert(tree_.corners_.end(), corners, corners + count);
    return true;
  }

  void Build() {
    std::vector<std::uint32_t> all(tree_.polygons_.size());
    for (std::uint32_t k = 0; k < all.size(); ++k) all[k] = k;
    if (all.empty()) return;
    struct Work {
      std::int32_t node;
      std::vector<std::uint32_t> polygons;
      std::size_t depth;
    };
    std::vector<Work> pending;
    tree_.nodes_.emplace_back();
    pending.push_back({0, std::move(all), 1});
    std::size_t built = 0;
    while (!pending.empty()) {
      if (++built % kNodesBetweenChecks == 0 && IsCancelled(cancel_)) {
        throw EvaluationCancelled();
      }
      Work work = std::move(pending.back());
      pending.pop_back();
      tree_.statistics_.depth = std::max(tree_.statistics_.depth, work.depth);
      std::vector<std::uint32_t> front, back;
      Partition(work.node, ChooseSplitter(work.polygons), work.polygons, front,
                back);
      if (tree_.nodes_[work.node].polygonCount == 0 &&
          (front.empty() || back.empty())) {
        // A plane through the middle that the sample misjudged: the set's
        // first polygon always takes itself out.
        std::vector<std::uint32_t>& again = front.empty() ? back : front;
        std::vector<std::uint32_t> set = std::move(again);
        again.clear();
        Partition(work.node, PlaneOf(set[0]), set, front, back);
      }
      std::vector<std::uint32_t>* sides[2] = {&front, &back};
      for (int side = 0; side < 2; ++side) {
        if (sides[side]->empty()) continue;
        const auto child = static_cast<std::int32_t>(tree_.nodes_.size());
        tree_.nodes_.emplace_back();
        Node& node = tree_.nodes_[work.node];
        (side == 0 ? node.front : node.back) = child;
        pending.push_back({child, std::move(*sides[side]), work.depth + 1});
      }
    }
    tree_.statistics_.nodes = tree_.nodes_.size();
    tree_.statistics_.polygons = tree_.nodePolygons_.size();
  }

 private:
  struct Tally {
    long front = 0;
    long back = 0;
    long on = 0;
    long spanning = 0;
  };

  const Point3* CornersOf(std::uint32_t polygon) const {
    return tree_.corners_.data() + tree_.polygons_[polygon].first;
  }
  int CountOf(std::uint32_t polygon) const {
    return static_cast<int>(tree_.polygons_[polygon].count);
  }
  Plane3 PlaneOf(std::uint32_t polygon) const {
    Plane3 plane;
    PlaneOfPolygon(CornersOf(polygon), CountOf(polygon), plane);
    return plane;
  }

  Tally Judge(const Plane3& plane, const std::vector<std::uint32_t>& set) const {
    Tally tally;
    const std::size_t step = std::max<std::size_t>(1, set.size() / kSample);
    for (std::size_t k = 0; k < set.size(); k += step) {
      switch (SideOfPolygon(CornersOf(set[k]), CountOf(set[k]), plane,
                            epsilon_)) {
        case PlaneSide::kFront: ++tally.front; break;
        case PlaneSide::kBack: ++tally.back; break;
        case PlaneSide::kOn: ++tally.on; break;
        case PlaneSide::kSpanning: ++tally.spanning; break;
      }
    }
    return tally;
  }

  static long Cost(const Tally& t) {
    return kSplitWeight * t.spanning + std::labs(t.front - t.back);
  }

  Plane3 ChooseSplitter(const std::vector<std::uint32_t>& set) const {
    const std::size_t n = set.size();
    Plane3 best = PlaneOf(set[0]);
    long bestCost = Cost(Judge(best, set));
    const std::size_t candidates =
        std::min<std::size_t>(kPolygonCandidates, n);
    for (std::size_t k = 1; k < candidates; ++k) {
      const Plane3 plane = PlaneOf(set[k * n / candidates]);
      const long cost = Cost(Judge(plane, set));
      if (cost < bestCost) {
        best = plane;
        bestCost = cost;
      }
    }
    if (n < kAxisCandidatesFrom) return best;
    std::vector<double> middles[3];
    const std::size_t step = std::max<std::size_t>(1, n / kSample);
    for (std::size_t k = 0; k < n; k += step) {
      const Point3 c = Centroid(CornersOf(set[k]), CountOf(set[k]));
      middles[0].push_back(c.x);
      middles[1].push_back(c.y);
      middles[2].push_back(c.z);
    }
    for (int axis = 0; axis < 3; ++axis) {
      std::vector<double>& values = middles[axis];
      const auto middle = values.begin() + values.size() / 2;
      std::nth_element(values.begin(), middle, values.end());
      Plane3 plane;
      plane.normal = {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0,
                      axis == 2 ? 1.0 : 0.0};
      plane.offset = *middle;
      const Tally tally = Judge(plane, set);
      if (tally.on == 0 && (tally.front == 0 || tally.back == 0)) continue;
      const long cost = Cost(tally);
      if (cost < bestCost) {
        best = plane;
        bestCost = cost;
      }
    }
    return best;
  }

  void Partition(std::int32_t nodeIndex, const Plane3& plane,
                 const std::vector<std::uint32_t>& set,
                 std::vector<std::uint32_t>& front,
                 std::vector<std::uint32_t>& back) {
    std::vector<std::uint32_t> on;
    for (const std::uint32_t polygon : set) {
      switch (SideOfPolygon(CornersOf(polygon), CountOf(polygon), plane,
                            epsilon_)) {
        case PlaneSide::kFront: front.push_back(polygon); break;
        case PlaneSide::kBack: back.push_back(polygon); break;
        case PlaneSide::kOn: on.push_back(polygon); break;
        case PlaneSide::kSpanning: Split(polygon, plane, front, back); break;
      }
    }
    Node& node = tree_.nodes_[nodeIndex];
    node.plane = plane;
    node.firstPolygon = static_cast<std::uint32_t>(tree_.nodePolygons_.size());
    node.polygonCount = static_cast<std::uint32_t>(on.size());
    tree_.nodePolygons_.insert(tree_.nodePolygons_.end(), on.begin(), on.end());
  }

  void Split(std::uint32_t polygon, const Plane3& plane,
             std::vector<std::uint32_t>& front,
             std::vector<std::uint32_t>& back) {
    ++tree_.statistics_.splits;
    frontCorners_.clear();
    backCorners_.clear();
    // Copied first: adding the parts may move the corners.
    const std::vector<Point3> corners(CornersOf(polygon),
                                      CornersOf(polygon) + CountOf(polygon));
    const SplitCounts counts =
        SplitPolygon(corners.data(), static_cast<int>(corners.size()), plane,
                     epsilon_, frontCorners_, backCorners_);
    const std::uint32_t face = tree_.polygons_[polygon].face;
    if (counts.front > 0 &&
        AddPolygon(frontCorners_.data(), counts.front, face)) {
      front.push_back(static_cast<std::uint32_t>(tree_.polygons_.size() - 1));
    }
    if (counts.back > 0 && AddPolygon(backCorners_.data(), counts.back, face)) {
      back.push_back(static_cast<std::uint32_t>(tree_.polygons_.size() - 1));
    }
  }

  BspTree& tree_;
  double epsilon_;
  const CancelFlag* cancel_;
  std::vector<Point3> frontCorners_;
  std::vector<Point3> backCorners_;
};

BspTree::BspTree(const Mesh& mesh, const BoxSpace& box,
                 const CancelFlag* cancel) {
  statistics_.faces = mesh.faces.size();
  AxesBox bounds;
  double size = 0.0;
  if (mesh.Bounds(bounds)) {
    const Point3 low = box.ToBox({bounds.low[0], bounds.low[1], bounds.low[2]});
    const Point3 high =
        box.ToBox({bounds.high[0], bounds.high[1], bounds.high[2]});
    size = std::hypot(high.x - low.x, high.y - low.y, high.z - low.z);
  }
  const double epsilon = std::isfinite(size) ? kRelativeEpsilon * size : 0.0;
  Builder builder(*this, epsilon, cancel);
  for (std::uint32_t f = 0; f < mesh.faces.size(); ++f) {
    const MeshFace& face = mesh.faces[f];
    Point3 c[4];
    for (int k = 0; k < (face.Quad() ? 4 : 3); ++k) {
      c[k] = box.ToBox(mesh.points[face.corners[k]]);
    }
    if (face.Quad()) {
      Plane3 plane;
      if (PlaneOfPolygon(c, 4, plane) &&
          SideOfPolygon(c, 4, plane, epsilon) == PlaneSide::kOn &&
          ConvexIn(c, 4, plane)) {
        builder.AddPolygon(c, 4, f);
        continue;
      }
      const Point3 second[3] = {c[2], c[3], c[0]};
      builder.AddPolygon(c, 3, f);
      builder.AddPolygon(second, 3, f);
    } else {
      builder.AddPolygon(c, 3, f);
    }
  }
  builder.Build();
}

bool BspTree::EyeInFront(const Node& node, const View& view) const {
  if (view.Orthographic()) {
    const Point3 n = node.plane.normal, toEye = view.Normal();
    return n.x * toEye.x + n.y * toEye.y + n.z * toEye.z > 0.0;
  }
  return node.plane.Distance(view.Eye()) > 0.0;
}

namespace {

// A point of box space in the eye's frame, as View::ToCamera takes a data
// point there.
CameraPoint ToCamera(const View& view, Point3 b) {
  const Point3 eye = view.Eye(), e1 = view.Right(), e2 = view.Up(),
               n = view.Normal();
  const double dx = b.x - eye.x, dy = b.y - eye.y, dz = b.z - eye.z;
  return {e1.x * dx + e1.y * dy + e1.z * dz, e2.x * dx + e2.y * dy + e2.z * dz,
          -(n.x * dx + n.y * dy + n.z * dz)};
}

bool Inside(const View& view, CameraPoint p) {
  if (!(p.w > view.NearDepth())) return false;
  for (int k = 0; k < View::kClipPlanes; ++k) {
    if (!(view.ClipPlanes()[k].Distance(p) >= 0.0)) return false;
  }
  return true;
}

void FillClipped(const View& view, const CameraPoint* polygon, int count,
                 RgbColor colour, Canvas& canvas) {
  CameraPoint clipped[kMaxClippedCorners];
  const int kept =
      ClipPolygon(polygon, count, view.ClipPlanes(), View::kClipPlanes, clipped);
  PicturePoint corners[kMaxClippedCorners];
  for (int k = 0; k < kept; ++k) corners[k] = view.ToPlotArea(clipped[k]);
  if (kept >= 3) canvas.FillPolygon(corners, kept, colour);
}

// Fills a polygon of the tree (corners in box units) of a face, cut to what
// the view shows, smoothly lit as PaintBspTree says; `camera` and `picture`
// are room reused from polygon to polygon.
void FillTreePolygon(const View& view, const Point3* corners, int count,
                     std::uint32_t face, RgbColor colour,
                     const SmoothPieceFill* smooth,
                     std::vector<CameraPoint>& camera,
                     std::vector<PicturePoint>& picture, Canvas& canvas) {
  camera.resize(count);
  bool inside = true;
  for (int k = 0; k < count; ++k) {
    camera[k] = ToCamera(view, corners[k]);
    inside = inside && Inside(view, camera[k]);
  }
  if (inside && smooth != nullptr &&
      smooth->Fill(corners, camera.data(), count, face, canvas)) {
    return;
  }
  if (inside && count <= kMaxPolygonCorners) {
    picture.resize(count);
    for (int k = 0; k < count; ++k) picture[k] = view.ToPicture(camera[k]);
    canvas.FillPolygon(picture.data(), count, colour);
    return;
  }
  // Few enough corners for the clipper, or a fan of triangles.
  if (count + View::kClipPlanes <= kMaxClippedCorners) {
    FillClipped(view, camera.data(), count, colour, canvas);
    return;
  }
  for (int k = 1; k + 1 < count; ++k) {
    const CameraPoint triangle[3] = {camera[0], camera[k], camera[k + 1]};
    FillClipped(view, triangle, 3, colour, canvas);
  }
}

// Whether x lies on the segment from p to q, give or take rounding: a
// corner the tree made where it cut the segment does.
bool OnSegment(Point3 x, Point3 p, Point3 q) {
  const Point3 d{q.x - p.x, q.y - p.y, q.z - p.z};
  const double length2 = d.x * d.x + d.y * d.y + d.z * d.z;
  if (!(length2 > 0.0)) return false;
  const Point3 r{x.x - p.x, x.y - p.y, x.z - p.z};
  const double t = (r.x * d.x + r.y * d.y + r.z * d.z) / length2;
  if (!(t >= -kOnSegmentTolerance && t <= 1 + kOnSegmentTolerance)) {
    return false;
  }
  const Point3 off{r.x - t * d.x, r.y - t * d.y, r.z - t * d.z};
  return off.x * off.x + off.y * off.y + off.z * off.z <=
         kOnSegmentTolerance * kOnSegmentTolerance * length2;
}

// Strokes the sides of a polygon of the tree that lie on its face's edges.
void StrokeFaceEdges(const View& view, const Point3* corners, int count,
                     const Mesh& mesh, const MeshFace& face, RgbColor colour,
                     Canvas& canvas) {
  const int faceCorners = face.Quad() ? 4 : 3;
  Point3 c[4];
  for (int k = 0; k < faceCorners; ++k) {
    c[k] = view.Box().ToBox(mesh.points[face.corners[k]]);
  }
  for (int k = 0; k < count; ++k) {
    const Point3 a = corners[k], b = corners[(k + 1) % count];
    for (int e = 0; e < faceCorners; ++e) {
      const Point3 p = c[e], q = c[(e + 1) % faceCorners];
      if (!OnSegment(a, p, q) || !OnSegment(b, p, q)) continue;
      CameraPoint from = ToCamera(view, a), to = ToCamera(view, b);
      if (ClipSegment(from, to, view.ClipPlanes(), View::kClipPlanes)) {
        canvas.StrokeLine(view.ToPlotArea(from), view.ToPlotArea(to), colour);
      }
      break;
    }
  }
}

}  // namespace

void PaintBspTree(const BspTree& tree,
                  std::span<const std::optional<RgbColor>> colours,
                  const View& view, Canvas& canvas,
                  const SmoothPieceFill* smooth, const BspEdges& edges) {
  std::vector<CameraPoint> camera;
  std::vector<PicturePoint> picture;
  tree.WalkBackToFront(view, [&](const Point3* corners, int count,
                                 std::uint32_t face) {
    if (!colours[face]) return;
    FillTreePolygon(view, corners, count, face, *colours[face], smooth,
                    camera, picture, canvas);
    if (edges.mesh != nullptr) {
      StrokeFaceEdges(view, corners, count, *edges.mesh,
                      edges.mesh->faces[face], edges.colour, canvas);
    }
  });
}

}  // namespace graph3d
