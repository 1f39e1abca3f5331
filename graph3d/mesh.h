// A mesh of flat faces in data units: the cells of one or more surfaces,
// explicit or parametric, drawn together wherever no lattice order exists
// (several surfaces, closed and self-overlapping ones).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "graph3d/box_space.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/light.h"
#include "graph3d/surface.h"
#include "graph3d/types.h"

namespace graph3d {

class View;

inline constexpr std::uint32_t kNoCorner = 0xffffffffu;

// A quadrilateral c1 c2 c3 c4 (a cell, drawn as the triangles c1 c2 c3 and
// c3 c4 c1, as the lattice painter draws it) or a triangle c1 c2 c3
// (corners[3] == kNoCorner). Its normal is (c3 - c2) x (c1 - c2); `front`
// is its colour on the side the normal points to, `back` on the other.
struct MeshFace {
  std::uint32_t corners[4] = {kNoCorner, kNoCorner, kNoCorner, kNoCorner};
  RgbColor front;
  RgbColor back;
  std::int32_t surface = 0;  // which surface it belongs to

  bool Quad() const { return corners[3] != kNoCorner; }
};

// Which points of a mesh coincide, on one surface, but for rounding (a
// torus's seam, a sphere's pole): each group of two or more side by side in
// `points`, in the order of their indices, group g ending at groupEnds[g].
struct CoincidentPoints {
  std::vector<std::uint32_t> points;
  std::vector<std::uint32_t> groupEnds;
};

struct Mesh {
  std::vector<Point3> points;  // may hold undefined points no face uses
  std::vector<MeshFace> faces;
  // Found once the mesh is whole (KeepCoincidentPoints), so that its smooth
  // light in every view need not search for them again; null otherwise,
  // and again after Append, AddSurface or AddParametric change the mesh.
  std::shared_ptr<const CoincidentPoints> coincident;

  // Adds the other mesh's points and faces after this one's (for meshes
  // built apart; AddSurface and AddParametric add to a mesh in place).
  void Append(const Mesh& other);
  // The box of the points the faces use; false when there is no face.
  bool Bounds(AxesBox& box) const;
};

// Adds every cell of the surface whose four corners are defined, as the
// lattice painter paints it, and the lattice's points, undefined ones
// included.
void AddSurface(Mesh& mesh, const Surface& surface, RgbColor front,
                RgbColor back, std::int32_t surfaceIndex = 0);

// Evaluates the points P(u, v) of `count` parameter pairs into `points`; a
// point with a coordinate that is not finite is undefined. How a formula
// gets there is the caller's (a batch of the formula layer, a test's
// lambda).
using ParametricPoints = std::function<void(
    const double* u, const double* v, std::size_t count, Point3* points)>;

// Adds the parametric surface over `lattice` (x as u, y as v), evaluated a
// lattice row at a time, cancel checked between rows. Each cell with its
// four corners defined becomes a face; corners that coincide exactly (a
// sphere's pole, a cone's tip) are merged, so such a cell becomes a
// triangle, or nothing when fewer than three corners are left. The
// normal is then P_u x P_v.
void AddParametric(Mesh& mesh, const Lattice& lattice,
                   const ParametricPoints& evaluate, RgbColor front,
                   RgbColor back, std::int32_t surfaceIndex = 0,
                   const CancelFlag* cancel = nullptr);

// The colour of a face (an index of the mesh's faces) seen in a view, or
// nothing to leave it out. Called from several threads at once.
using FaceShader = std::function<std::optional<RgbColor>(std::size_t face)>;

// The flat rule (ShadeFlatFace) in the view's box space, where the
// picture's shapes are: the side the eye sees decides between front and
// back. Nothing for a face whose shading leaves the double range. The
// shader refers to the mesh and the view, which must outlive it.
FaceShader MeshFaceShader(const Mesh& mesh, const View& view,
                          const LightSource& light, const Lighting& lighting);

// MeshFaceShader's colour of every face.
std::vector<std::optional<RgbColor>> ShadeMeshFaces(const Mesh& mesh,
                                                    const View& view,
                                                    const LightSource& light,
                                                    const Lighting& lighting);

}  // namespace graph3d
