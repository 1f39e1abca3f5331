#include "graph3d/clip.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace graph3d {
namespace {

// Where the segment p-q meets the plane, with p and q on opposite sides.
// Computed from the two ends in one fixed order, so that two polygons
// sharing the edge get the same point.
CameraPoint Intersection(CameraPoint p, double dp, CameraPoint q, double dq) {
  if (std::tie(q.w, q.cx, q.cy) < std::tie(p.w, p.cx, p.cy)) {
    std::swap(p, q);
    std::swap(dp, dq);
  }
  const double t = dp / (dp - dq);
  return {p.cx + t * (q.cx - p.cx), p.cy + t * (q.cy - p.cy),
          p.w + t * (q.w - p.w)};
}

// One Sutherland-Hodgman pass: the part of the polygon on the inner side.
// A convex polygon gains at most one corner; one that rounding has bent
// out of shape could gain more, and is given up (0) rather than overrun.
int ClipByPlane(const CameraPoint* in, int count, const ClipPlane& plane,
                CameraPoint* out) {
  int written = 0;
  auto add = [&](CameraPoint p) {
    if (written == kMaxClippedCorners) return false;
    out[written++] = p;
    return true;
  };
  for (int k = 0; k < count; ++k) {
    const CameraPoint p = in[k];
    const CameraPoint q = in[k + 1 == count ? 0 : k + 1];
    const double dp = plane.Distance(p);
    const double dq = plane.Distance(q);
    if (dp >= 0.0 && !add(p)) return 0;
    if ((dp >= 0.0) != (dq >= 0.0) && !add(Intersection(p, dp, q, dq))) return 0;
  }
  return written;
}

}  // namespace

int ClipPolygon(const CameraPoint* in, int count, const ClipPlane* planes,
                int planeCount, CameraPoint* out) {
  // Each pass adds at most one corner; two buffers take turns.
  CameraPoint first[kMaxClippedCorners];
  CameraPoint second[kMaxClippedCorners];
  CameraPoint* source = first;
  CameraPoint* target = second;
  for (int k = 0; k < count; ++k) source[k] = in[k];
  for (int p = 0; p < planeCount && count > 0; ++p) {
    count = ClipByPlane(source, count, planes[p], target);
    std::swap(source, target);
  }
  if (count < 3) return 0;
  for (int k = 0; k < count; ++k) out[k] = source[k];
  return count;
}

bool ClipSegment(CameraPoint& a, CameraPoint& b, const ClipPlane* planes,
                 int planeCount) {
  for (int p = 0; p < planeCount; ++p) {
    const double da = planes[p].Distance(a);
    const double db = planes[p].Distance(b);
    if (da < 0.0 && db < 0.0) return false;
    if (da < 0.0) {
      a = Intersection(a, da, b, db);
    } else if (db < 0.0) {
      b = Intersection(a, da, b, db);
    }
  }
  return true;
}

bool ClipToPicture(PicturePoint& a, PicturePoint& b, double width,
                   double height) {
  if (!std::isfinite(a.u) || !std::isfinite(a.v) || !std::isfinite(b.u) ||
      !std::isfinite(b.v)) {
    return false;
  }
  // Liang and Barsky: the part of a + s (b - a), 0 <= s <= 1, on the inner
  // side of each border.
  const double du = b.u - a.u;
  const double dv = b.v - a.v;
  double enter = 0.0, leave = 1.0;
  const double towards[4] = {-du, du, -dv, dv};
  const double room[4] = {a.u, width - a.u, a.v, height - a.v};
  for (int k = 0; k < 4; ++k) {
    if (towards[k] == 0.0) {
      if (room[k] < 0.0) return false;
      continue;
    }
    const double s = room[k] / towards[k];
    if (towards[k] < 0.0) {
      enter = std::fmax(enter, s);
    } else {
      leave = std::fmin(leave, s);
    }
  }
  if (enter > leave) return false;
  const PicturePoint start = a;
  a = {start.u + enter * du, start.v + enter * dv};
  b = {start.u + leave * du, start.v + leave * dv};
  a.u = std::fmin(std::fmax(a.u, 0.0), width);
  a.v = std::fmin(std::fmax(a.v, 0.0), height);
  b.u = std::fmin(std::fmax(b.u, 0.0), width);
  b.v = std::fmin(std::fmax(b.v, 0.0), height);
  return true;
}

}  // namespace graph3d
