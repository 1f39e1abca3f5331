// A surface's faces as smooth light takes them: each corner's normal, way
// to the eye and height share, and the side of the face the eye sees. The
// painter's own; a cell's two faces share two corners, worked out once.
#pragma once

#include <cmath>

#include "graph3d/face_shaders.h"
#include "graph3d/lattice_normals.h"
#include "graph3d/point_math.h"
#include "graph3d/raster/smooth_polygon.h"
#include "graph3d/smooth_cells.h"
#include "graph3d/smooth_corner.h"
#include "graph3d/types.h"
#include "graph3d/view.h"

namespace graph3d {

// A triangle of lattice points in the smooth light's terms, and whether
// the eye sees its front.
struct SmoothFace {
  SmoothCorner corners[3];
  bool front = true;
};

// Cells small enough to take the light of their middle (a pixel or two
// across, smooth_polygon::Small), gathered to be lit together: each one's
// corners c1 c2 c3 c4 in data units and their normals, side by side.
struct SmallCells {
  static constexpr int kMost = 16;
  int count = 0;
  // Lanes past the count keep what they held (at first 0): all are lit
  // together, these to no use.
  double x[4][kMost] = {}, y[4][kMost] = {}, z[4][kMost] = {};
  float normalX[4][kMost] = {}, normalY[4][kMost] = {},
        normalZ[4][kMost] = {};

  bool Full() const { return count == kMost; }
  void Add(const Point3 (&corners)[4], const PackedNormal (&normals)[4]) {
    for (int k = 0; k < 4; ++k) {
      x[k][count] = corners[k].x;
      y[k][count] = corners[k].y;
      z[k][count] = corners[k].z;
      normalX[k][count] = normals[k].x;
      normalY[k][count] = normals[k].y;
      normalZ[k][count] = normals[k].z;
    }
    ++count;
  }
};

class SmoothFaces {
 public:
  SmoothFaces(const View& view, const SmoothCells& cells)
      : view_(view),
        cells_(cells),
        eye_(view.Eye()),
        normal_(view.Normal()),
        byHeight_(cells.palette != nullptr) {
    if (byHeight_) {
      // In halves, so that a span beyond the largest double stays finite.
      lowHalf_ = cells.low / 2;
      perHalf_ = cells.high > cells.low
                     ? 1.0 / (cells.high / 2 - cells.low / 2)
                     : 0.0;
    }
  }

  // The face a b c (data units) with its corners' normals; a corner
  // without one takes the face's own.
  SmoothFace Of(Point3 a, Point3 b, Point3 c,
                const PackedNormal (&normals)[3]) const {
    const BoxSpace& box = view_.Box();
    const Point3 p[3] = {a, b, c};
    const Point3 q[3] = {box.ToBox(a), box.ToBox(b), box.ToBox(c)};
    const Point3 facet = Facet(q[0], q[1], q[2]);
    SmoothFace face;
    face.front = Faces(facet, q[1]);
    for (int k = 0; k < 3; ++k) {
      face.corners[k].camera = view_.ToCamera(p[k]);
      Write(face.corners[k].attributes, p[k], q[k], normals[k],
            normals[k].Defined(), facet);
    }
    return face;
  }

  // The cell c1 c2 c3 c4 (data units, `cell`), its corners inside the
  // picture at `quad`, as the vertices c1 c2 c3 c4 c1 of its faces c1 c2 c3
  // (the first three) and c3 c4 c1 (the last three): c1 and c3 as the
  // first face has them. The same values as Of gives for each face, with
  // the points taken into box space once.
  void CellVertices(const Point3 (&cell)[4], const PackedNormal (&normals)[4],
                    const PicturePoint (&quad)[4], SmoothVertex (&vertices)[5],
                    bool& firstFront, bool& secondFront) const {
    const BoxSpace& box = view_.Box();
    const Point3 q[4] = {box.ToBox(cell[0]), box.ToBox(cell[1]),
                         box.ToBox(cell[2]), box.ToBox(cell[3])};
    // The faces' normals are of use at a corner without its own; the side
    // seen takes their direction alone.
    Point3 first = Cross(q[0], q[1], q[2]);
    Point3 second = Cross(q[2], q[3], q[0]);
    firstFront = Faces(first, q[1]);
    secondFront = Faces(second, q[3]);
    const bool own[4] = {normals[0].Defined(), normals[1].Defined(),
                         normals[2].Defined(), normals[3].Defined()};
    if (!(own[0] && own[1] && own[2])) first = UnitOrNone(first);
    if (!own[3]) second = UnitOrNone(second);
    for (int k = 0; k < 4; ++k) {
      SmoothVertex& v = vertices[k];
      v.at = quad[k];
      v.perW = PerW(Depth(q[k]));
      Write(v.attributes, cell[k], q[k], normals[k], own[k],
            k == 3 ? second : first);
    }
    vertices[4] = vertices[0];
  }

  float PerW(double w) const {
    if (view_.Orthographic() || !(w > 0.0)) return 1.0f;
    return static_cast<float>(1.0 / w);
  }

  // The colour of each small cell: to the bit the light at the middle of
  // the vertices CellVertices makes of it, on the side its first face
  // shows, worked out for a few cells at a time.
  void CentreColours(const SmallCells& cells, RgbColor* colours) const;

 private:
  // The face's normal, (c - b) x (a - b).
  static Point3 Cross(Point3 a, Point3 b, Point3 c) {
    return point_math::Cross(point_math::Minus(c, b), point_math::Minus(a, b));
  }
  // Of unit length; none (0) where it has no direction.
  static Point3 UnitOrNone(Point3 n) {
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0.0 && std::isfinite(length))) return {0.0, 0.0, 0.0};
    return {n.x / length, n.y / length, n.z / length};
  }
  static Point3 Facet(Point3 a, Point3 b, Point3 c) {
    return UnitOrNone(Cross(a, b, c));
  }

  // View::ToCamera's w of a point in box space.
  double Depth(Point3 q) const {
    return -point_math::Dot(normal_, point_math::Minus(q, eye_));
  }

  // Whether the eye sees the side `facet` points to from corner b.
  bool Faces(Point3 facet, Point3 b) const {
    return point_math::Dot(facet, point_math::Minus(eye_, b)) > 0.0;
  }

  // Point p, at q in box space, in the order FaceAttribute names.
  // `own`: whether n is defined.
  void Write(float* attributes, Point3 p, Point3 q, PackedNormal n, bool own,
             Point3 facet) const {
    if (own) {
      attributes[kNormalX] = n.x;
      attributes[kNormalY] = n.y;
      attributes[kNormalZ] = n.z;
    } else {
      attributes[kNormalX] = static_cast<float>(facet.x);
      attributes[kNormalY] = static_cast<float>(facet.y);
      attributes[kNormalZ] = static_cast<float>(facet.z);
    }
    attributes[kToEyeX] = static_cast<float>(eye_.x - q.x);
    attributes[kToEyeY] = static_cast<float>(eye_.y - q.y);
    attributes[kToEyeZ] = static_cast<float>(eye_.z - q.z);
    if (!byHeight_) return;
    attributes[kHeightShare] = static_cast<float>(
        perHalf_ == 0.0 ? 0.5 : (p.z / 2 - lowHalf_) * perHalf_);
  }

  const View& view_;
  const SmoothCells& cells_;  // the light and the colours
  Point3 eye_;
  Point3 normal_;  // the view's, toward the eye
  bool byHeight_;  // else no height share is written
  double lowHalf_ = 0.0;
  double perHalf_ = 0.0;
};

}  // namespace graph3d
