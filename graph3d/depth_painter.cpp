#include "graph3d/depth_painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "graph3d/clip.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/polygon_spans.h"
#include "graph3d/raster/row_share.h"

namespace graph3d {
namespace {

constexpr unsigned kMostThreads = 16;
constexpr std::size_t kFacesBetweenChecks = 4096;

// A mesh point as the painter needs it.
struct ProjectedPoint {
  CameraPoint camera;
  PicturePoint picture;
  bool projected = false;  // in front of the eye, picture finite
  bool inside = false;     // within every clip plane
};

// Nearness to the eye at a picture position, a * u + b * v + c: 1 / w in
// central projection, -w in orthographic one; both are linear in the
// picture, which is what makes the depth perspective-correct.
struct Nearness {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

// The nearness over the plane of triangle p q r (eye's frame); false for a
// triangle seen edge-on, which covers no area.
bool NearnessOf(const View& view, CameraPoint p, CameraPoint q, CameraPoint r,
                Nearness& out) {
  const double ux = q.cx - p.cx, uy = q.cy - p.cy, uw = q.w - p.w;
  const double vx = r.cx - p.cx, vy = r.cy - p.cy, vw = r.w - p.w;
  const double nx = uy * vw - uw * vy;
  const double ny = uw * vx - ux * vw;
  const double nw = ux * vy - uy * vx;
  const double d = nx * p.cx + ny * p.cy + nw * p.w;
  const PictureMapping& m = view.Mapping();
  if (view.Orthographic()) {
    // n . (s, t, w) = d, s = left + u / scaleU, t = top - v / scaleV
    if (nw == 0.0) return false;
    out = {nx / (m.scaleU * nw), -ny / (m.scaleV * nw),
           (nx * m.left + ny * m.top - d) / nw};
  } else {
    // n . (s w / D, t w / D, w) = d
    if (d == 0.0) return false;
    const double dd = view.Distance() * d;
    out = {nx / (m.scaleU * dd), -ny / (m.scaleV * dd),
           (nx * m.left / view.Distance() + ny * m.top / view.Distance() + nw) /
               d};
  }
  return std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c);
}

// A side of a face as a line of the picture: a u + b v + c is how far a
// point lies from it down (a side nearer level) or across (a steeper one),
// so that a band of one pixel about it holds one pixel of each column (or
// row), as a drawn line does, whichever way the side is walked.
struct SideLine {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

bool SideLineOf(PicturePoint p, PicturePoint q, SideLine& out) {
  const double du = q.u - p.u, dv = q.v - p.v;
  if (std::fabs(du) >= std::fabs(dv)) {
    if (!(du != 0.0)) return false;
    const double slope = dv / du;
    out = {-slope, 1.0, slope * p.u - p.v};  // v - v on the line
  } else {
    const double slope = du / dv;
    out = {1.0, -slope, slope * p.v - p.u};  // u - u on the line
  }
  return std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c);
}

PicturePoint InPlotArea(const View& view, CameraPoint p) {
  const PictureRect& area = view.PlotArea();
  PicturePoint q = view.ToPicture(p);
  q.u = std::fmin(std::fmax(q.u, area.left), area.right);
  q.v = std::fmin(std::fmax(q.v, area.top), area.bottom);
  return q;
}

class BandPainter {
 public:
  BandPainter(const Mesh& mesh, std::span<const std::optional<RgbColor>> colours,
              const std::vector<ProjectedPoint>& points, const View& view,
              const DepthPainting& painting, FrameBuffer& picture,
              std::vector<float>& depth, RowShare rows)
      : mesh_(mesh),
        colours_(colours),
        points_(points),
        view_(view),
        painting_(painting),
        picture_(picture),
        depth_(depth),
        rows_(rows),
        halfWidth_(0.5 * std::max(painting.lineWidth, 1)) {}

  void Paint(const std::atomic<bool>& stop) {
    for (std::size_t f = 0; f < mesh_.faces.size(); ++f) {
      if (f % kFacesBetweenChecks == 0 &&
          (stop.load(std::memory_order_relaxed) ||
           IsCancelled(painting_.cancel))) {
        return;
      }
      if (!colours_[f]) continue;
      const MeshFace& face = mesh_.faces[f];
      const std::uint32_t* c = face.corners;
      if (face.Quad()) {
        // The outline: c1 c2 and c2 c3 of the first, c3 c4 and c4 c1 of the
        // second triangle, never the diagonal.
        Triangle(c[0], c[1], c[2], 0b011, *colours_[f]);
        Triangle(c[2], c[3], c[0], 0b011, *colours_[f]);
      } else {
        Triangle(c[0], c[1], c[2], 0b111, *colours_[f]);
      }
    }
  }

 private:
  void Triangle(std::uint32_t ia, std::uint32_t ib, std::uint32_t ic,
                unsigned outline, RgbColor colour) {
    const ProjectedPoint& a = points_[ia];
    const ProjectedPoint& b = points_[ib];
    const ProjectedPoint& c = points_[ic];
    PicturePoint corners[kMaxClippedCorners];
    int count = 3;
    if (a.inside && b.inside && c.inside) {
      // Most triangles of a fine mesh miss a band's rows altogether.
      const double top = std::min({a.picture.v, b.picture.v, c.picture.v});
      const double bottom = std::max({a.picture.v, b.picture.v, c.picture.v});
      if (!rows_.OwnsAnyOf(static_cast<std::int32_t>(top) - 1,
                           static_cast<std::int32_t>(bottom) + 2)) {
        return;
      }
      corners[0] = a.picture;
      corners[1] = b.picture;
      corners[2] = c.picture;
    } else {
      const CameraPoint triangle[3] = {a.camera, b.camera, c.camera};
      for (const CameraPoint& p : triangle) {
        if (!std::isfinite(p.cx) || !std::isfinite(p.cy) || !std::isfinite(p.w))
          return;
      }
      CameraPoint clipped[kMaxClippedCorners];
      count = ClipPolygon(triangle, 3, view_.ClipPlanes(), View::kClipPlanes,
                          clipped);
      for (int k = 0; k < count; ++k) corners[k] = InPlotArea(view_, clipped[k]);
    }
    if (count < 3) return;
    Nearness near;
    if (!NearnessOf(view_, a.camera, b.camera, c.camera, near)) return;
    SideLine sides[3];
    int sideCount = 0;
    if (painting_.edges) {
      const ProjectedPoint* ends[4] = {&a, &b, &c, &a};
      for (int k = 0; k < 3; ++k) {
        if (!(outline & (1u << k))) continue;
        if (!ends[k]->projected || !ends[k + 1]->projected) continue;
        if (SideLineOf(ends[k]->picture, ends[k + 1]->picture, sides[sideCount]))
          ++sideCount;
      }
    }
    const std::int32_t width = picture_.Width();
    ForEachConvexSpan(
        corners, count, width, picture_.Height(), rows_,
        [&](std::int32_t y, std::int32_t first, std::int32_t end) {
          const double v = y + 0.5;
          float* depth = depth_.data() + static_cast<std::size_t>(y) * width;
          std::uint8_t* row = picture_.ScanLine(y);
          const double rowNearness = near.b * v + near.c;
          for (std::int32_t x = first; x < end; ++x) {
            const double u = x + 0.5;
            const auto nearness = static_cast<float>(near.a * u + rowNearness);
            if (!(nearness > depth[x])) continue;
            depth[x] = nearness;
            RgbColor shown = colour;
            for (int k = 0; k < sideCount; ++k) {
              const SideLine& s = sides[k];
              const double off = s.a * u + s.b * v + s.c;
              if (-halfWidth_ <= off && off < halfWidth_) {
                shown = painting_.edgeColour;
                break;
              }
            }
            std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x);
            pixel[0] = shown.blue;
            pixel[1] = shown.green;
            pixel[2] = shown.red;
          }
        });
  }

  const Mesh& mesh_;
  std::span<const std::optional<RgbColor>> colours_;
  const std::vector<ProjectedPoint>& points_;
  const View& view_;
  const DepthPainting& painting_;
  FrameBuffer& picture_;
  std::vector<float>& depth_;
  RowShare rows_;
  double halfWidth_;
};

ProjectedPoint Project(const View& view, Point3 p) {
  ProjectedPoint out;
  out.camera = view.ToCamera(p);
  const CameraPoint& c = out.camera;
  if (!std::isfinite(c.cx) || !std::isfinite(c.cy) || !std::isfinite(c.w) ||
      !(c.w > view.NearDepth())) {
    return out;
  }
  out.picture = view.ToPicture(c);
  out.projected = std::isfinite(out.picture.u) && std::isfinite(out.picture.v);
  out.inside = out.projected;
  for (int k = 0; k < View::kClipPlanes && out.inside; ++k) {
    out.inside = view.ClipPlanes()[k].Distance(c) >= 0.0;
  }
  return out;
}

// Runs job(0 ... count - 1) on as many threads, the first on this one; on a
// system without threads to be had, one after the other here.
template <typename Job>
void RunShares(unsigned count, Job&& job) {
  std::vector<std::thread> helpers;
  unsigned started = 1;
  try {
    helpers.reserve(count - 1);
    for (unsigned index = 1; index < count; ++index, ++started) {
      helpers.emplace_back(job, index);
    }
  } catch (const std::system_error&) {
  }
  job(0u);
  for (std::thread& helper : helpers) helper.join();
  for (unsigned index = started; index < count; ++index) job(index);
}

}  // namespace

void PaintMeshWithDepth(const Mesh& mesh,
                        std::span<const std::optional<RgbColor>> colours,
                        const View& view, const DepthPainting& painting,
                        FrameBuffer& picture) {
  const std::int32_t height = picture.Height();
  unsigned threads = painting.threads;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min({threads, kMostThreads,
                      static_cast<unsigned>(std::max(height, 1))});

  std::vector<ProjectedPoint> points(mesh.points.size());
  std::vector<float> depth(
      static_cast<std::size_t>(picture.Width()) * std::max(height, 0),
      -std::numeric_limits<float>::infinity());
  std::atomic<bool> stop{false};
  std::vector<std::exception_ptr> failures(threads);
  RunShares(threads, [&](unsigned index) {
    const std::size_t first = points.size() * index / threads;
    const std::size_t end = points.size() * (index + 1) / threads;
    for (std::size_t k = first; k < end; ++k) {
      points[k] = Project(view, mesh.points[k]);
    }
  });
  RunShares(threads, [&](unsigned index) {
    try {
      const RowShare band{
          static_cast<std::int32_t>(static_cast<std::int64_t>(height) * index /
                                    threads),
          static_cast<std::int32_t>(static_cast<std::int64_t>(height) *
                                    (index + 1) / threads)};
      BandPainter(mesh, colours, points, view, painting, picture, depth, band)
          .Paint(stop);
    } catch (...) {
      failures[index] = std::current_exception();
      stop.store(true, std::memory_order_relaxed);
    }
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  if (IsCancelled(painting.cancel)) throw EvaluationCancelled();
}

}  // namespace graph3d
