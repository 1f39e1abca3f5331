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
#include "graph3d/convex_quad.h"
#include "graph3d/facet_light.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/polygon_spans.h"
#include "graph3d/raster/row_share.h"

namespace graph3d {
namespace {

constexpr unsigned kMostThreads = 16;
constexpr std::size_t kTrianglesBetweenChecks = 4096;

// Where the mesh's points lie in the picture, u NaN for one outside what
// the view shows (whose triangles must be cut first).
using ProjectedPoints = std::vector<PicturePoint>;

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

// ceil(position - 0.5) for a position within the picture (so at least 0):
// the first pixel whose centre is not before it.
std::int32_t FirstCentreFrom(double position) {
  const double shifted = position - 0.5;
  const auto whole = static_cast<std::int32_t>(shifted);  // toward zero
  return whole + (shifted > whole ? 1 : 0);
}

// What a band paints of a face: 4 * face + kFirstTriangle (c1 c2 c3),
// kSecondTriangle (a quad's c3 c4 c1) or kWholeQuad. Small, as many are
// shared out at each picture.
using TriangleJob = std::uint32_t;
enum JobPart : std::uint32_t { kFirstTriangle, kSecondTriangle, kWholeQuad };

// The rows the polygon within what the view shows may cover, first ...
// end - 1; none where its box holds no pixel centre.
bool RowsOf(const PicturePoint* p, int count, std::int32_t& first,
            std::int32_t& end) {
  double left = p[0].u, right = p[0].u, top = p[0].v, bottom = p[0].v;
  for (int k = 1; k < count; ++k) {
    left = std::min(left, p[k].u);
    right = std::max(right, p[k].u);
    top = std::min(top, p[k].v);
    bottom = std::max(bottom, p[k].v);
  }
  first = FirstCentreFrom(top);
  end = FirstCentreFrom(bottom);
  return first < end && FirstCentreFrom(left) < FirstCentreFrom(right);
}

// Shares the triangles of faces first ... end - 1 out among the bands whose
// rows they may cover, in the faces' order, and shades the faces that have
// any: on a fine mesh most triangles cover no pixel centre, and each band
// then reads only what concerns it.
void ShareTriangles(const Mesh& mesh, const FaceShader& shade,
                    const std::vector<PicturePoint>& picture,
                    const std::vector<RowShare>& bands, std::size_t first,
                    std::size_t end, std::vector<std::optional<RgbColor>>& colours,
                    std::vector<std::vector<TriangleJob>>& jobs) {
  // The rows the polygon may cover; false for none.
  auto rows = [&](const PicturePoint* p, int count, std::int32_t& top,
                  std::int32_t& bottom) {
    top = 0;
    bottom = std::numeric_limits<std::int32_t>::max();
    // NaN, and so unequal, for a point outside: cut later, in every band.
    for (int k = 0; k < count; ++k) {
      if (!(p[k].u == p[k].u)) return true;
    }
    return RowsOf(p, count, top, bottom);
  };
  auto share = [&](TriangleJob job, std::int32_t top, std::int32_t bottom) {
    for (std::size_t band = 0; band < bands.size(); ++band) {
      if (bands[band].OwnsAnyOf(top, bottom)) jobs[band].push_back(job);
    }
  };
  for (std::size_t f = first; f < end; ++f) {
    const std::uint32_t* c = mesh.faces[f].corners;
    const auto face = static_cast<std::uint32_t>(f);
    const bool quad = mesh.faces[f].Quad();
    const PicturePoint p[4] = {picture[c[0]], picture[c[1]], picture[c[2]],
                               quad ? picture[c[3]] : PicturePoint{}};
    std::int32_t top1, bottom1, top2 = 0, bottom2 = 0;
    // A quad within the view whose picture is convex goes in one piece:
    // half the work for a small one.
    const bool whole = quad && p[0].u == p[0].u && p[1].u == p[1].u &&
                       p[2].u == p[2].u && p[3].u == p[3].u && Convex(p);
    if (whole) {
      if (!rows(p, 4, top1, bottom1)) continue;
      colours[f] = shade(f);
      if (colours[f]) share(4 * face + kWholeQuad, top1, bottom1);
      continue;
    }
    const PicturePoint second[3] = {p[2], p[3], p[0]};
    const bool firstShows = rows(p, 3, top1, bottom1);
    const bool secondShows = quad && rows(second, 3, top2, bottom2);
    if (!firstShows && !secondShows) continue;
    colours[f] = shade(f);
    if (!colours[f]) continue;
    if (firstShows) share(4 * face + kFirstTriangle, top1, bottom1);
    if (secondShows) share(4 * face + kSecondTriangle, top2, bottom2);
  }
}

class BandPainter {
 public:
  BandPainter(const Mesh& mesh, std::span<const std::optional<RgbColor>> colours,
              const ProjectedPoints& points, const View& view,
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

  // The jobs of each share in turn, so in the faces' order.
  void Paint(const std::vector<const std::vector<TriangleJob>*>& shares,
             const std::atomic<bool>& stop) {
    std::size_t done = 0;
    for (const std::vector<TriangleJob>* jobs : shares) {
      for (const TriangleJob& job : *jobs) {
        if (++done % kTrianglesBetweenChecks == 0 &&
            (stop.load(std::memory_order_relaxed) ||
             IsCancelled(painting_.cancel))) {
          return;
        }
        const std::uint32_t face = job / 4;
        const MeshFace& f = mesh_.faces[face];
        const std::uint32_t* c = f.corners;
        // The outline: c1 c2 and c2 c3 of a quad's first triangle, c3 c4
        // and c4 c1 of its second, never the diagonal.
        switch (job % 4) {
          case kFirstTriangle:
            Triangle(f, c[0], c[1], c[2], f.Quad() ? 0b011 : 0b111,
                     *colours_[face]);
            break;
          case kSecondTriangle:
            Triangle(f, c[2], c[3], c[0], 0b011, *colours_[face]);
            break;
          default:
            WholeQuad(f, *colours_[face]);
        }
      }
    }
  }

 private:
  void Triangle(const MeshFace& face, std::uint32_t ia, std::uint32_t ib,
                std::uint32_t ic, unsigned outline, RgbColor colour) {
    const PicturePoint pa = points_[ia];
    const PicturePoint pb = points_[ib];
    const PicturePoint pc = points_[ic];
    PicturePoint corners[kMaxClippedCorners];
    int count = 3;
    // NaN, and so false, for a point outside.
    const bool inside = pa.u == pa.u && pb.u == pb.u && pc.u == pc.u;
    if (inside) {
      corners[0] = pa;
      corners[1] = pb;
      corners[2] = pc;
    } else {
      const CameraPoint triangle[3] = {Camera(ia), Camera(ib), Camera(ic)};
      for (const CameraPoint& p : triangle) {
        if (!std::isfinite(p.cx) || !std::isfinite(p.cy) || !std::isfinite(p.w))
          return;
      }
      CameraPoint clipped[kMaxClippedCorners];
      count = ClipPolygon(triangle, 3, view_.ClipPlanes(), View::kClipPlanes,
                          clipped);
      for (int k = 0; k < count; ++k) corners[k] = view_.ToPlotArea(clipped[k]);
    }
    if (count < 3) return;
    // Worked out once a span is found: most triangles have none here.
    bool planeKnown = false, seen = true, lit = false;
    Nearness near;
    SideLine sides[3];
    int sideCount = 0;
    FacetLight light;
    auto knowPlane = [&] {
      planeKnown = true;
      seen = NearnessOf(view_, Camera(ia), Camera(ib), Camera(ic), near);
      if (seen && painting_.smooth != nullptr) {
        const std::uint32_t abc[3] = {ia, ib, ic};
        lit = Light(face, abc, light);
      }
      if (!seen || !painting_.edges) return;
      const std::uint32_t ends[4] = {ia, ib, ic, ia};
      for (int k = 0; k < 3; ++k) {
        PicturePoint from, to;
        if ((outline & (1u << k)) && Projectable(ends[k], from) &&
            Projectable(ends[k + 1], to) &&
            SideLineOf(from, to, sides[sideCount])) {
          ++sideCount;
        }
      }
    };
    const std::int32_t width = picture_.Width();
    ForEachConvexSpan(
        corners, count, width, picture_.Height(), rows_,
        [&](std::int32_t y, std::int32_t first, std::int32_t end) {
          if (!planeKnown) knowPlane();
          if (!seen) return;
          const double v = y + 0.5;
          float* depth = depth_.data() + static_cast<std::size_t>(y) * width;
          std::uint8_t* row = picture_.ScanLine(y);
          const double rowNearness = near.b * v + near.c;
          for (std::int32_t x = first; x < end; ++x) {
            const double u = x + 0.5;
            const auto nearness = static_cast<float>(near.a * u + rowNearness);
            if (!(nearness > depth[x])) continue;
            depth[x] = nearness;
            Put(row, x,
                OnAnEdge(sides, sideCount, u, v) ? painting_.edgeColour
                : lit                            ? light.At(u, v)
                                                 : colour);
          }
        });
  }

  // A quad within the view whose picture is convex: the two triangles'
  // pixels together are the quad's, and each pixel takes its depth from the
  // one it lies in (c1 c2 c3 on c2's side of the diagonal c1 c3), so the
  // picture is the triangles' but for edge pixels by the corners.
  void WholeQuad(const MeshFace& face, RgbColor colour) {
    const std::uint32_t* c = face.corners;
    const PicturePoint corners[4] = {points_[c[0]], points_[c[1]],
                                     points_[c[2]], points_[c[3]]};
    bool planeKnown = false, seen = true, lit1 = false, lit2 = false;
    FacetLight light1, light2;
    Nearness near1, near2;
    SideLine diagonal, sides[4];
    int sideCount = 0;
    double c2Side = 0.0;
    auto knowPlane = [&] {
      planeKnown = true;
      const CameraPoint p[4] = {Camera(c[0]), Camera(c[1]), Camera(c[2]),
                                Camera(c[3])};
      const bool first = NearnessOf(view_, p[0], p[1], p[2], near1);
      const bool second = NearnessOf(view_, p[2], p[3], p[0], near2);
      // One triangle seen edge-on: the other's plane serves for both.
      if (!first) near1 = near2;
      if (!second) near2 = near1;
      seen = (first || second) && SideLineOf(corners[0], corners[2], diagonal);
      if (!seen) return;
      c2Side = diagonal.a * corners[1].u + diagonal.b * corners[1].v + diagonal.c;
      if (painting_.smooth != nullptr) {
        const std::uint32_t c1c2c3[3] = {c[0], c[1], c[2]};
        const std::uint32_t c3c4c1[3] = {c[2], c[3], c[0]};
        lit1 = Light(face, c1c2c3, light1);
        lit2 = Light(face, c3c4c1, light2);
      }
      if (!painting_.edges) return;
      for (int k = 0; k < 4; ++k) {
        if (SideLineOf(corners[k], corners[(k + 1) % 4], sides[sideCount])) {
          ++sideCount;
        }
      }
    };
    const std::int32_t width = picture_.Width();
    ForEachConvexSpan(
        corners, 4, width, picture_.Height(), rows_,
        [&](std::int32_t y, std::int32_t first, std::int32_t end) {
          if (!planeKnown) knowPlane();
          if (!seen) return;
          const double v = y + 0.5;
          float* depth = depth_.data() + static_cast<std::size_t>(y) * width;
          std::uint8_t* row = picture_.ScanLine(y);
          const double rowNear1 = near1.b * v + near1.c;
          const double rowNear2 = near2.b * v + near2.c;
          const double rowSide = diagonal.b * v + diagonal.c;
          for (std::int32_t x = first; x < end; ++x) {
            const double u = x + 0.5;
            const bool inFirst = (diagonal.a * u + rowSide) * c2Side >= 0.0;
            const auto nearness = static_cast<float>(
                inFirst ? near1.a * u + rowNear1 : near2.a * u + rowNear2);
            if (!(nearness > depth[x])) continue;
            depth[x] = nearness;
            const bool lit = inFirst ? lit1 : lit2;
            Put(row, x,
                OnAnEdge(sides, sideCount, u, v) ? painting_.edgeColour
                : lit ? (inFirst ? light1 : light2).At(u, v)
                      : colour);
          }
        });
  }

  // The smooth light of the face's triangle `abc`; false where it takes
  // its flat colour.
  bool Light(const MeshFace& face, const std::uint32_t* abc,
             FacetLight& light) const {
    PicturePoint at[3];
    for (int k = 0; k < 3; ++k) {
      if (!Projectable(abc[k], at[k])) return false;
    }
    return light.Set(*painting_.smooth, mesh_, view_, face, abc, at);
  }

  // Where a point in front of the eye lies in the picture, even outside
  // what the view shows.
  // Whether the pixel centre (u, v) lies within half a line's width of one
  // of the face's drawn sides.
  bool OnAnEdge(const SideLine* sides, int sideCount, double u,
                double v) const {
    for (int k = 0; k < sideCount; ++k) {
      const SideLine& s = sides[k];
      const double off = s.a * u + s.b * v + s.c;
      if (-halfWidth_ <= off && off < halfWidth_) return true;
    }
    return false;
  }

  static void Put(std::uint8_t* row, std::int32_t x, RgbColor colour) {
    std::uint8_t* pixel = row + 3 * static_cast<std::size_t>(x);
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
  }

  bool Projectable(std::uint32_t point, PicturePoint& at) const {
    at = points_[point];
    if (at.u == at.u) return true;
    const CameraPoint c = Camera(point);
    if (!(c.w > view_.NearDepth())) return false;
    at = view_.ToPicture(c);
    return std::isfinite(at.u) && std::isfinite(at.v);
  }

  // Worked out anew where needed: a triangle that covers a pixel centre
  // needs its corners' once, and keeping them all would cost more.
  CameraPoint Camera(std::uint32_t point) const {
    return view_.ToCamera(mesh_.points[point]);
  }

  const Mesh& mesh_;
  std::span<const std::optional<RgbColor>> colours_;
  const ProjectedPoints& points_;
  const View& view_;
  const DepthPainting& painting_;
  FrameBuffer& picture_;
  std::vector<float>& depth_;
  RowShare rows_;
  double halfWidth_;
};

// Where the point lies in the picture, if within what the view shows.
void Project(const View& view, Point3 p, PicturePoint& picture) {
  const CameraPoint camera = view.ToCamera(p);
  picture.u = std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(camera.cx) || !std::isfinite(camera.cy) ||
      !std::isfinite(camera.w) || !(camera.w > view.NearDepth())) {
    return;
  }
  for (int k = 0; k < View::kClipPlanes; ++k) {
    if (!(view.ClipPlanes()[k].Distance(camera) >= 0.0)) return;
  }
  const PicturePoint at = view.ToPicture(camera);
  if (std::isfinite(at.u) && std::isfinite(at.v)) picture = at;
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
  PaintMeshWithDepth(
      mesh, [colours](std::size_t face) { return colours[face]; }, view,
      painting, picture);
}

void PaintMeshWithDepth(const Mesh& mesh, const FaceShader& shade,
                        const View& view, const DepthPainting& painting,
                        FrameBuffer& picture) {
  const std::int32_t height = picture.Height();
  unsigned threads = painting.threads;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min({threads, kMostThreads,
                      static_cast<unsigned>(std::max(height, 1))});

  ProjectedPoints points;
  points.resize(mesh.points.size());
  std::vector<float> depth(
      static_cast<std::size_t>(picture.Width()) * std::max(height, 0),
      -std::numeric_limits<float>::infinity());
  std::atomic<bool> stop{false};
  std::vector<std::exception_ptr> failures(threads);
  RunShares(threads, [&](unsigned index) {
    const std::size_t size = mesh.points.size();
    for (std::size_t k = size * index / threads,
                     end = size * (index + 1) / threads;
         k < end; ++k) {
      Project(view, mesh.points[k], points[k]);
    }
  });
  std::vector<RowShare> bands(threads);
  for (unsigned index = 0; index < threads; ++index) {
    bands[index] = {
        static_cast<std::int32_t>(static_cast<std::int64_t>(height) * index /
                                  threads),
        static_cast<std::int32_t>(static_cast<std::int64_t>(height) *
                                  (index + 1) / threads)};
  }
  // jobs[share][band]: share k holds the triangles of the k-th part of the
  // faces.
  std::vector<std::optional<RgbColor>> colours(mesh.faces.size());
  std::vector<std::vector<std::vector<TriangleJob>>> jobs(
      threads, std::vector<std::vector<TriangleJob>>(threads));
  RunShares(threads, [&](unsigned index) {
    try {
      const std::size_t size = mesh.faces.size();
      ShareTriangles(mesh, shade, points, bands, size * index / threads,
                     size * (index + 1) / threads, colours, jobs[index]);
    } catch (...) {
      failures[index] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  RunShares(threads, [&](unsigned index) {
    try {
      std::vector<const std::vector<TriangleJob>*> shares;
      for (unsigned share = 0; share < threads; ++share) {
        shares.push_back(&jobs[share][index]);
      }
      BandPainter(mesh, colours, points, view, painting, picture, depth,
                  bands[index])
          .Paint(shares, stop);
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
