// Where the modern painter's shapes go: any canvas, or straight into a
// frame buffer in the rows one painting thread owns. The painter's own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "graph3d/canvas.h"
#include "graph3d/lattice_projection.h"
#include "graph3d/pick_buffer.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/polygon.h"
#include "graph3d/raster/row_share.h"
#include "graph3d/raster/smooth_polygon.h"
#include "graph3d/types.h"

namespace graph3d {

// Pixels first ... end - 1 of row y, of the triangle `id`, as Gather finds
// them.
struct GatheredSpan {
  std::int32_t y, first, end;
  std::uint32_t id;
};

// Where the painter's shapes go: any canvas, through its virtual calls.
class CanvasSink {
 public:
  explicit CanvasSink(Canvas& canvas) : canvas_(canvas) {}

  // Whether cell i between the rows, its corners inside the picture,
  // leaves no mark.
  bool Skips(const ProjectedRow& near, const ProjectedRow& far, std::int32_t i,
             std::uint8_t /*cell*/, bool edges) const {
    if (edges) return false;
    const PicturePoint corners[4] = {near.Picture(i), near.Picture(i + 1),
                                     far.Picture(i + 1), far.Picture(i)};
    return !canvas_.MayShow(corners, 4);
  }
  // Leaves every cell to Skips: the walk visits them all.
  static constexpr bool kSifts = false;
  // Fills what it gathers at once (KeepGathered, FillSpans: RasterSink).
  static constexpr bool kKeepsSpans = false;
  void KeepGathered(std::vector<GatheredSpan>&) const {}
  void FillSpans(const GatheredSpan*, std::size_t, RgbColor) {}
  void Sift(const ProjectedRow&, const ProjectedRow&, std::int32_t,
            std::int32_t, bool, std::vector<std::uint8_t>&) const {}
  void Fill(const PicturePoint* corners, int count, RgbColor colour,
            std::uint32_t /*id*/) {
    canvas_.FillPolygon(corners, count, colour);
  }
  void Stroke(PicturePoint from, PicturePoint to, RgbColor colour) {
    canvas_.StrokeLine(from, to, colour);
  }
  // The two triangles, to be filled once their colour is known.
  bool Gather(const PicturePoint* first, std::uint32_t,
              const PicturePoint* second, std::uint32_t, const CentreBox&) {
    first_ = first;
    second_ = second;
    return true;
  }
  void FillGathered(RgbColor colour) {
    canvas_.FillPolygon(first_, 3, colour);
    canvas_.FillPolygon(second_, 3, colour);
  }
  // The two gathered triangles lit pixel by pixel, `first` (their
  // corners) before `second`.
  template <int kAttributes, typename Shade>
  void FillGatheredSmooth(const SmoothVertex* first, const Shade& firstShade,
                          const SmoothVertex* second,
                          const Shade& secondShade) {
    FillSmooth<kAttributes>(first, 3, firstShade, 0);
    FillSmooth<kAttributes>(second, 3, secondShade, 0);
  }
  // A polygon lit pixel by pixel, as the canvas can take it: cut into
  // triangles a few pixels across, each shaded between its corners' light
  // (on a canvas that cannot shade, filled in their mean).
  template <int kAttributes, typename Shade>
  void FillSmooth(const SmoothVertex* vertices, int count, const Shade& shade,
                  std::uint32_t /*id*/) {
    for (int k = 1; k + 1 < count; ++k) {
      FillPiece<kAttributes>(vertices[0], vertices[k], vertices[k + 1], shade,
                             0);
    }
  }

 private:
  // A piece within the canvas's largest is shaded as it is; a larger one
  // is halved along its sides, at most kMostSplits times.
  static constexpr int kMostSplits = 4;

  // Half way between a and b in the picture, its attributes as they lie
  // in space there.
  template <int kAttributes>
  static SmoothVertex Middle(const SmoothVertex& a, const SmoothVertex& b) {
    SmoothVertex m;
    m.at = {(a.at.u + b.at.u) / 2, (a.at.v + b.at.v) / 2};
    m.perW = (a.perW + b.perW) / 2;
    const float perSum = 1.0f / (a.perW + b.perW);
    for (int k = 0; k < kAttributes; ++k) {
      m.attributes[k] =
          (a.attributes[k] * a.perW + b.attributes[k] * b.perW) * perSum;
    }
    return m;
  }

  template <int kAttributes, typename Shade>
  void FillPiece(const SmoothVertex& a, const SmoothVertex& b,
                 const SmoothVertex& c, const Shade& shade, int splits) {
    const SmoothVertex corners[3] = {a, b, c};
    if (splits == kMostSplits ||
        Within(corners, canvas_.LargestShadedPiece())) {
      const PicturePoint at[3] = {a.at, b.at, c.at};
      const RgbColor colours[3] = {
          shade(static_cast<const float*>(a.attributes)),
          shade(static_cast<const float*>(b.attributes)),
          shade(static_cast<const float*>(c.attributes))};
      canvas_.FillShadedTriangle(at, colours);
      return;
    }
    const SmoothVertex ab = Middle<kAttributes>(a, b);
    const SmoothVertex bc = Middle<kAttributes>(b, c);
    const SmoothVertex ca = Middle<kAttributes>(c, a);
    FillPiece<kAttributes>(a, ab, ca, shade, splits + 1);
    FillPiece<kAttributes>(ab, b, bc, shade, splits + 1);
    FillPiece<kAttributes>(ca, bc, c, shade, splits + 1);
    FillPiece<kAttributes>(ab, bc, ca, shade, splits + 1);
  }

  static bool Within(const SmoothVertex* corners, double size) {
    const auto [left, right] =
        std::minmax({corners[0].at.u, corners[1].at.u, corners[2].at.u});
    const auto [top, bottom] =
        std::minmax({corners[0].at.v, corners[1].at.v, corners[2].at.v});
    return right - left <= size && bottom - top <= size;
  }

  Canvas& canvas_;
  const PicturePoint* first_ = nullptr;
  const PicturePoint* second_ = nullptr;
};

// Straight into a frame buffer, as RasterCanvas draws, in the rows one
// painter owns, telling a pick buffer which triangle covers each pixel.
class RasterSink {
 public:
  RasterSink(FrameBuffer& picture, int lineWidth, RowShare rows,
             PickBuffer* pick)
      : picture_(picture), lineWidth_(lineWidth), rows_(rows), pick_(pick) {}

  // Marks the inside cells that may leave a mark in this painter's rows
  // (kCellShows): a pixel centre within the box of the corners
  // (RasterCanvas::MayShow), and a row of the box (of its edges' pixels,
  // with edges) this painter owns. One pass over the rows, so that the walk
  // then reads its own flags only.
  static constexpr bool kSifts = true;
  void Sift(const ProjectedRow& near, const ProjectedRow& far,
            std::int32_t from, std::int32_t end, bool edges,
            std::vector<std::uint8_t>& cells) const {
    // A line's pixels lie within a row of its ends' and half its width.
    const std::int32_t reach = edges ? 1 + lineWidth_ : 0;
    MarkShowingCells(near, far, from, end, edges, reach, rows_, cells);
  }
  // Whether a cell, its corners inside the picture, leaves no mark here.
  bool Skips(const ProjectedRow&, const ProjectedRow&, std::int32_t,
             std::uint8_t cell, bool) const {
    return !(cell & kCellShows);
  }
  void Fill(const PicturePoint* corners, int count, RgbColor colour,
            std::uint32_t id) {
    ForEachConvexSpan(
        corners, count, picture_.Width(), picture_.Height(), rows_,
        [&](std::int32_t y, std::int32_t first, std::int32_t end) {
          std::uint8_t* pixel =
              picture_.ScanLine(y) + 3 * static_cast<std::size_t>(first);
          for (std::int32_t x = first; x < end; ++x, pixel += 3) {
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
          }
          if (pick_ != nullptr) std::fill(pick_->Row(y) + first, pick_->Row(y) + end, id);
        });
  }
  void Stroke(PicturePoint from, PicturePoint to, RgbColor colour) {
    StrokeRasterLine(picture_, from, to, colour, lineWidth_, rows_);
  }
  // A polygon lit pixel by pixel (FillSmoothPolygon): the pixels Fill
  // fills for its corners.
  template <int kAttributes, typename Shade>
  void FillSmooth(const SmoothVertex* vertices, int count, const Shade& shade,
                  std::uint32_t id) {
    FillSmoothPolygon<kAttributes>(picture_, vertices, count, shade, rows_);
    if (pick_ == nullptr) return;
    PicturePoint corners[kMaxPolygonCorners];
    for (int k = 0; k < count; ++k) corners[k] = vertices[k].at;
    ForEachConvexSpan(corners, count, picture_.Width(), picture_.Height(),
                      rows_, [&](std::int32_t y, std::int32_t first,
                                 std::int32_t end) {
                        std::fill(pick_->Row(y) + first, pick_->Row(y) + end,
                                  id);
                      });
  }

  // The pixels of two triangles, `first` filled before `second`, gathered
  // before their colour is known, `box` the pixel centres within the box
  // of their corners: false when there are none, and the cell need not be
  // shaded (on a fine lattice, many a cell whose box holds a pixel centre
  // covers none). When the box holds one centre and the first triangle
  // covers it, the second can only fill the same pixel in the same colour:
  // without a pick buffer to tell them apart, it is left.
  bool Gather(const PicturePoint* first, std::uint32_t firstId,
              const PicturePoint* second, std::uint32_t secondId,
              const CentreBox& box) {
    spans_.clear();
    left_ = false;
    const bool one = box.HoldsOne();
    if (one && !rows_.Owns(box.top)) return false;
    GatherTriangle(first, firstId, one ? &box : nullptr);
    firstSpans_ = spans_.size();
    left_ = one && pick_ == nullptr && !spans_.empty();
    if (left_) {
      second_ = second;
      secondId_ = secondId;
    } else {
      GatherTriangle(second, secondId, one ? &box : nullptr);
    }
    return !spans_.empty();
  }
  // What Gather found, lit pixel by pixel as FillSmooth lights each
  // triangle (`first` and `second`, their three corners each), without
  // finding the pixels again. Where the cell is folded, its second
  // triangle may cover the one centre too, in a light of its own: if
  // Gather left it, it is gathered now (the corners Gather took must still
  // be there).
  template <int kAttributes, typename Shade>
  void FillGatheredSmooth(const SmoothVertex* first, const Shade& firstShade,
                          const SmoothVertex* second,
                          const Shade& secondShade) {
    if (left_) {
      GatherTriangle(second_, secondId_);
      left_ = false;
    }
    using Painter = smooth_polygon::SpanPainter<kAttributes>;
    const auto split = spans_.begin() + static_cast<std::ptrdiff_t>(firstSpans_);
    auto paint = [this](auto from, auto to, const SmoothVertex* triangle,
                        const Shade& shade) {
      if (from == to) return;
      // As FillSmooth takes a triangle: in its centre's light when it is a
      // pixel or two across.
      Painter painter(triangle, 3, !smooth_polygon::Small(triangle, 3));
      for (auto span = from; span != to; ++span) {
        painter.Paint(picture_.ScanLine(span->y), span->y, span->first,
                      span->end, shade);
      }
    };
    paint(spans_.begin(), split, first, firstShade);
    paint(split, spans_.end(), second, secondShade);
    if (pick_ == nullptr) return;
    for (const Span& span : spans_) {
      std::fill(pick_->Row(span.y) + span.first, pick_->Row(span.y) + span.end,
                span.id);
    }
  }
  // Fills what Gather found, in the same order.
  void FillGathered(RgbColor colour) {
    FillSpans(spans_.data(), spans_.size(), colour);
  }
  // What Gather found, kept to be filled later (FillSpans), after the
  // spans kept before.
  static constexpr bool kKeepsSpans = true;
  void KeepGathered(std::vector<GatheredSpan>& kept) const {
    kept.insert(kept.end(), spans_.begin(), spans_.end());
  }
  void FillSpans(const GatheredSpan* spans, std::size_t count,
                 RgbColor colour) {
    for (const GatheredSpan& span : std::span(spans, count)) {
      std::uint8_t* pixel =
          picture_.ScanLine(span.y) + 3 * static_cast<std::size_t>(span.first);
      for (std::int32_t x = span.first; x < span.end; ++x, pixel += 3) {
        pixel[0] = colour.blue;
        pixel[1] = colour.green;
        pixel[2] = colour.red;
      }
      if (pick_ != nullptr) {
        std::fill(pick_->Row(span.y) + span.first, pick_->Row(span.y) + span.end,
                  span.id);
      }
    }
  }

 private:
  using Span = GatheredSpan;

  // With `one`, the triangle's corners are within a box that holds that
  // one centre, in a row this painter owns.
  void GatherTriangle(const PicturePoint* corners, std::uint32_t id,
                      const CentreBox* one = nullptr) {
    if (one != nullptr) {
      switch (TriangleCoversCentre(corners, one->left, one->top)) {
        case CentreCover::kInside:
          spans_.push_back({one->top, one->left, one->left + 1, id});
          return;
        case CentreCover::kOutside:
          return;
        case CentreCover::kUnsure:
          break;
      }
    }
    ForEachConvexSpan(corners, 3, picture_.Width(), picture_.Height(), rows_,
                      [&](std::int32_t y, std::int32_t from, std::int32_t end) {
                        spans_.push_back({y, from, end, id});
                      });
  }

  FrameBuffer& picture_;
  int lineWidth_;
  RowShare rows_;
  PickBuffer* pick_;
  std::vector<Span> spans_;
  std::size_t firstSpans_ = 0;  // of spans_, the first triangle's
  // The second triangle, where Gather left it for the one centre.
  bool left_ = false;
  const PicturePoint* second_ = nullptr;
  std::uint32_t secondId_ = 0;
};

}  // namespace graph3d
