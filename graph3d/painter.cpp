#include "graph3d/painter.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "graph3d/clip.h"

namespace graph3d {
namespace {

// Camera coordinates beyond this could overflow in the clipper's
// differences; such a point is left out like an undefined one.
constexpr double kLargestUsable = 1e300;

// A lattice point as the painter needs it, computed once per view.
struct ProjectedPoint {
  CameraPoint camera;
  PicturePoint picture;
  bool usable = false;  // defined, with finite, moderate camera coordinates
  bool inside = false;  // in front of the near plane and within the picture
};

bool Moderate(CameraPoint p) {
  return std::fabs(p.cx) <= kLargestUsable && std::fabs(p.cy) <= kLargestUsable &&
         std::fabs(p.w) <= kLargestUsable;
}

// The projected points of one lattice row at a time; a cell row needs two
// rows, and walking rows in order reuses one of them.
class RowCache {
 public:
  RowCache(const Surface& surface, const View& view)
      : surface_(surface), view_(view) {
    for (Slot& slot : slots_) slot.points.resize(surface.Grid().PointsX());
  }

  // Row j; `keep` names a row that must stay cached.
  const std::vector<ProjectedPoint>& Row(std::int32_t j, std::int32_t keep) {
    for (Slot& slot : slots_) {
      if (slot.row == j) return slot.points;
    }
    Slot& slot = slots_[0].row == keep ? slots_[1] : slots_[0];
    Fill(j, slot.points);
    slot.row = j;
    return slot.points;
  }

 private:
  struct Slot {
    std::int32_t row = -1;
    std::vector<ProjectedPoint> points;
  };

  void Fill(std::int32_t j, std::vector<ProjectedPoint>& points) const {
    const double width = view_.Width();
    const double height = view_.Height();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(points.size()); ++i) {
      ProjectedPoint& point = points[i];
      point = ProjectedPoint{};
      if (!surface_.Defined(i, j)) continue;
      point.camera = view_.ToCamera(surface_.PointAt(i, j));
      point.usable = Moderate(point.camera);
      if (!point.usable || point.camera.w < view_.NearDepth()) continue;
      point.picture = view_.ToPicture(point.camera);
      point.inside = point.picture.u >= 0.0 && point.picture.u <= width &&
                     point.picture.v >= 0.0 && point.picture.v <= height;
    }
  }

  const Surface& surface_;
  const View& view_;
  Slot slots_[2];
};

// A clipped corner's place in the picture, kept within it: clipping leaves
// it on the border up to rounding.
PicturePoint InPicture(const View& view, CameraPoint p) {
  PicturePoint q = view.ToPicture(p);
  q.u = std::fmin(std::fmax(q.u, 0.0), view.Width());
  q.v = std::fmin(std::fmax(q.v, 0.0), view.Height());
  return q;
}

void PaintTriangle(const View& view, const ProjectedPoint& a,
                   const ProjectedPoint& b, const ProjectedPoint& c,
                   RgbColor colour, Canvas& canvas) {
  if (a.inside && b.inside && c.inside) {
    const PicturePoint corners[3] = {a.picture, b.picture, c.picture};
    canvas.FillPolygon(corners, 3, colour);
    return;
  }
  const CameraPoint triangle[3] = {a.camera, b.camera, c.camera};
  CameraPoint clipped[kMaxClippedCorners];
  const int count = ClipPolygon(triangle, 3, view.ClipPlanes(),
                                View::kClipPlanes, clipped);
  PicturePoint corners[kMaxClippedCorners];
  for (int k = 0; k < count; ++k) corners[k] = InPicture(view, clipped[k]);
  if (count > 0) canvas.FillPolygon(corners, count, colour);
}

void PaintEdge(const View& view, const ProjectedPoint& a,
               const ProjectedPoint& b, RgbColor colour, Canvas& canvas) {
  CameraPoint p = a.camera;
  CameraPoint q = b.camera;
  if (!ClipSegment(p, q, view.ClipPlanes(), View::kClipPlanes)) return;
  canvas.StrokeLine(InPicture(view, p), InPicture(view, q), colour);
}

// Whether the quadrilateral turns the same way at every corner.
bool Convex(const PicturePoint* q) {
  int positive = 0, negative = 0;
  for (int k = 0; k < 4; ++k) {
    const PicturePoint a = q[k], b = q[(k + 1) % 4], c = q[(k + 2) % 4];
    const double turn = (b.u - a.u) * (c.v - b.v) - (b.v - a.v) * (c.u - b.u);
    positive += turn > 0.0;
    negative += turn < 0.0;
  }
  return positive == 4 || negative == 4;
}

// The lattice cell that holds the point under the eye, or the nearest one
// along each axis when the eye is outside the domain; `position` is that
// point in lattice units.
std::int32_t CentreCell(double position, std::int32_t segments) {
  if (!(position >= 0.0)) return 0;
  if (position >= segments) return segments - 1;
  return static_cast<std::int32_t>(position);
}

// The order of one axis's cells: from both ends toward the centre cell,
// the centre last. A ray from the eye crosses the cells of each axis moving
// away from the centre, so a cell listed earlier is never in front of a
// later one.
std::vector<std::int32_t> FarToNear(std::int32_t centre, std::int32_t segments) {
  std::vector<std::int32_t> order;
  order.reserve(segments);
  for (std::int32_t k = 0; k < centre; ++k) order.push_back(k);
  for (std::int32_t k = segments - 1; k > centre; --k) order.push_back(k);
  order.push_back(centre);
  return order;
}

}  // namespace

void PaintSurface(const Surface& surface, const View& view,
                  const CellShader& shade, const PaintOptions& options,
                  Canvas& canvas) {
  const Lattice& lattice = surface.Grid();
  const Point3 eye = view.Eye();
  // The point under the eye in lattice units (i along x, j along y).
  const double footI =
      (eye.x - lattice.x1) / (lattice.x2 - lattice.x1) * lattice.segmentsX;
  const double footJ =
      (eye.y - lattice.y1) / (lattice.y2 - lattice.y1) * lattice.segmentsY;
  const std::vector<std::int32_t> columns =
      FarToNear(CentreCell(footI, lattice.segmentsX), lattice.segmentsX);
  const std::vector<std::int32_t> rows =
      FarToNear(CentreCell(footJ, lattice.segmentsY), lattice.segmentsY);

  RowCache cache(surface, view);
  for (const std::int32_t j : rows) {
    if (options.cancel != nullptr && options.cancel->Cancelled()) {
      throw EvaluationCancelled();
    }
    const std::vector<ProjectedPoint>& near = cache.Row(j, j + 1);
    const std::vector<ProjectedPoint>& far = cache.Row(j + 1, j);
    for (const std::int32_t i : columns) {
      const ProjectedPoint& p1 = near[i];
      const ProjectedPoint& p2 = near[i + 1];
      const ProjectedPoint& p3 = far[i + 1];
      const ProjectedPoint& p4 = far[i];
      if (!(p1.usable && p2.usable && p3.usable && p4.usable)) continue;
      // On a fine lattice most cells fall between the pixels' centres.
      if (!options.edges && p1.inside && p2.inside && p3.inside && p4.inside) {
        const PicturePoint corners[4] = {p1.picture, p2.picture, p3.picture,
                                         p4.picture};
        if (!canvas.MayShow(corners, 4)) continue;
      }
      const CellCorners cell{i,
                             j,
                             surface.PointAt(i, j),
                             surface.PointAt(i + 1, j),
                             surface.PointAt(i + 1, j + 1),
                             surface.PointAt(i, j + 1)};
      const std::optional<RgbColor> colour = shade(cell);
      if (!colour) continue;
      const PicturePoint quad[4] = {p1.picture, p2.picture, p3.picture,
                                    p4.picture};
      if (options.wholeCells && p1.inside && p2.inside && p3.inside &&
          p4.inside && Convex(quad)) {
        canvas.FillPolygon(quad, 4, *colour);
      } else {
        // The diagonal c1-c3 splits the cell; the triangle on the side of
        // the point under the eye is the nearer one and goes last.
        const bool footOnC2Side = (footJ - j) - (footI - i) < 0.0;
        if (footOnC2Side) {
          PaintTriangle(view, p3, p4, p1, *colour, canvas);
          PaintTriangle(view, p1, p2, p3, *colour, canvas);
        } else {
          PaintTriangle(view, p1, p2, p3, *colour, canvas);
          PaintTriangle(view, p3, p4, p1, *colour, canvas);
        }
      }
      if (options.edges) {
        const RgbColor edge = options.edgeColour;
        PaintEdge(view, p1, p2, edge, canvas);
        PaintEdge(view, p2, p3, edge, canvas);
        PaintEdge(view, p3, p4, edge, canvas);
        PaintEdge(view, p4, p1, edge, canvas);
      }
    }
  }
}

}  // namespace graph3d
