#include "graph3d/mesh.h"

#include <algorithm>
#include <cmath>

#include "graph3d/fault.h"
#include "graph3d/flat_shading.h"
#include "graph3d/point_math.h"
#include "graph3d/view.h"

namespace graph3d {
namespace {

using point_math::Finite;

std::uint32_t PointIndex(const Lattice& lattice, std::int32_t i,
                         std::int32_t j) {
  return static_cast<std::uint32_t>(j) *
             static_cast<std::uint32_t>(lattice.PointsX()) +
         static_cast<std::uint32_t>(i);
}

}  // namespace

void Mesh::Append(const Mesh& other) {
  coincident.reset();
  const auto offset = static_cast<std::uint32_t>(points.size());
  points.reserve(points.size() + other.points.size());
  points.insert(points.end(), other.points.begin(), other.points.end());
  faces.reserve(faces.size() + other.faces.size());
  for (MeshFace face : other.faces) {
    for (std::uint32_t& corner : face.corners) {
      if (corner != kNoCorner) corner += offset;
    }
    faces.push_back(face);
  }
}

bool Mesh::Bounds(AxesBox& box) const {
  box = AxesBox{};
  bool any = false;
  for (const MeshFace& face : faces) {
    for (const std::uint32_t corner : face.corners) {
      if (corner == kNoCorner) continue;
      const Point3 p = points[corner];
      const double c[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) {
        box.low[k] = any ? std::min(box.low[k], c[k]) : c[k];
        box.high[k] = any ? std::max(box.high[k], c[k]) : c[k];
      }
      any = true;
    }
  }
  return any;
}

void AddSurface(Mesh& mesh, const Surface& surface, RgbColor front,
                RgbColor back, std::int32_t surfaceIndex) {
  mesh.coincident.reset();
  const Lattice& lattice = surface.Grid();
  const auto offset = static_cast<std::uint32_t>(mesh.points.size());
  // Reserved and appended rather than resized: a fine lattice's vectors
  // are large, and writing each element twice shows.
  mesh.points.reserve(mesh.points.size() + lattice.PointCount());
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      mesh.points.push_back(surface.PointAt(i, j));
    }
  }
  mesh.faces.reserve(mesh.faces.size() +
                     static_cast<std::size_t>(lattice.segmentsX) *
                         static_cast<std::size_t>(lattice.segmentsY));
  for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
    const double* near = surface.RowHeights(j);
    const double* far = surface.RowHeights(j + 1);
    const std::uint32_t row = offset + PointIndex(lattice, 0, j);
    const auto across = static_cast<std::uint32_t>(lattice.PointsX());
    for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
      if (std::isnan(near[i]) || std::isnan(near[i + 1]) ||
          std::isnan(far[i + 1]) || std::isnan(far[i])) {
        continue;
      }
      const std::uint32_t c1 = row + static_cast<std::uint32_t>(i);
      mesh.faces.push_back({{c1, c1 + 1, c1 + 1 + across, c1 + across},
                            front,
                            back,
                            surfaceIndex});
    }
  }
}

void AddParametric(Mesh& mesh, const Lattice& lattice,
                   const ParametricPoints& evaluate, RgbColor front,
                   RgbColor back, std::int32_t surfaceIndex,
                   const CancelFlag* cancel) {
  mesh.coincident.reset();
  const auto across = static_cast<std::size_t>(lattice.PointsX());
  const std::size_t offset = mesh.points.size();
  mesh.points.resize(offset + lattice.PointCount());
  Point3* points = mesh.points.data() + offset;
  std::vector<double> us(across), vs(across);
  for (std::int32_t i = 0; i < lattice.PointsX(); ++i) us[i] = lattice.X(i);
  for (std::int32_t j = 0; j < lattice.PointsY(); ++j) {
    if (IsCancelled(cancel)) throw EvaluationCancelled();
    std::fill(vs.begin(), vs.end(), lattice.Y(j));
    evaluate(us.data(), vs.data(), across, points + j * across);
  }
  mesh.faces.reserve(mesh.faces.size() +
                     static_cast<std::size_t>(lattice.segmentsX) *
                         static_cast<std::size_t>(lattice.segmentsY));
  for (std::int32_t j = 0; j < lattice.segmentsY; ++j) {
    for (std::int32_t i = 0; i < lattice.segmentsX; ++i) {
      const std::uint32_t cell[4] = {
          PointIndex(lattice, i, j), PointIndex(lattice, i + 1, j),
          PointIndex(lattice, i + 1, j + 1), PointIndex(lattice, i, j + 1)};
      MeshFace face;
      int kept = 0;
      bool defined = true;
      for (int k = 0; k < 4; ++k) {
        const Point3 p = points[cell[k]];
        defined = defined && Finite(p);
        if (kept > 0 && p == points[face.corners[kept - 1]]) continue;
        face.corners[kept++] = cell[k];
      }
      // The last corner may meet the first going round.
      if (kept > 1 &&
          points[face.corners[kept - 1]] == points[face.corners[0]]) {
        face.corners[--kept] = kNoCorner;
      }
      if (!defined || kept < 3) continue;
      for (int k = 0; k < kept; ++k) {
        face.corners[k] += static_cast<std::uint32_t>(offset);
      }
      face.front = front;
      face.back = back;
      face.surface = surfaceIndex;
      mesh.faces.push_back(face);
    }
  }
}

FaceShader MeshFaceShader(const Mesh& mesh, const View& view,
                          const LightSource& light, const Lighting& lighting) {
  return [&mesh, &view, light, lighting](std::size_t f) -> std::optional<RgbColor> {
    const MeshFace& face = mesh.faces[f];
    const BoxSpace& box = view.Box();
    const Point3 c1 = box.ToBox(mesh.points[face.corners[0]]);
    const Point3 c2 = box.ToBox(mesh.points[face.corners[1]]);
    const Point3 c3 = box.ToBox(mesh.points[face.corners[2]]);
    const Point3 eye = view.Eye();
    // Seen from infinitely far, every face is seen along the view's axis.
    const Point3 toEye = view.Orthographic()
                             ? view.Normal()
                             : Point3{eye.x - c2.x, eye.y - c2.y, eye.z - c2.z};
    try {
      return ShadeFlatFace(c1, c2, c3, toEye, light.ToLight(c2), face.front,
                           face.back, lighting);
    } catch (const FloatingPointFault&) {
      return std::nullopt;  // left out, as the lattice painter leaves such a cell
    }
  };
}

std::vector<std::optional<RgbColor>> ShadeMeshFaces(const Mesh& mesh,
                                                    const View& view,
                                                    const LightSource& light,
                                                    const Lighting& lighting) {
  const FaceShader shade = MeshFaceShader(mesh, view, light, lighting);
  std::vector<std::optional<RgbColor>> colours(mesh.faces.size());
  for (std::size_t f = 0; f < colours.size(); ++f) colours[f] = shade(f);
  return colours;
}

}  // namespace graph3d
