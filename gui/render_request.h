// What the control panel asks the render worker for, and what comes back.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/intake/edit_fields.h"
#include "app/intake/surface_list.h"
#include "app/modern/look.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "app/renderer.h"
#include "graph3d/frame.h"
#include "graph3d/expr/modern_compiler.h"

namespace persplot::gui {

enum class RenderKind {
  kStart,  // classic: the picture grows row by row; every box shown
  kFrame,  // a frame of a turn with the mouse: whole, maybe coarser, no box
  kFinal,  // the turn's last frame: whole, at full detail, every box shown
};

struct RenderRequest {
  EditFields fields;
  Renderer renderer = Renderer::kClassic;
  RenderKind kind = RenderKind::kStart;
  PictureSize size;  // the modern picture's; the classic one is fixed
  ModernLook look;
  // Set the picture's window so that the whole surface fills it, and hand
  // the new window fields back (the classic picture).
  bool fit = false;
  // The modern picture's zoom and pan of the frame.
  graph3d::Framing framing;
  // The modern formula's parameters, from the sliders.
  graph3d::ParameterValues parameters;
  // Several or parametric surfaces (the panel's list), drawn together with
  // a depth test; empty for the formula field's one surface.
  std::vector<SurfaceTexts> surfaces;
  std::string u = kDefaultParameterRange;
  std::string v = kDefaultParameterRange;
};

struct PickedPicture;

// A picture on its way to the screen while a plot is still running.
struct RenderProgress {
  std::uint64_t id = 0;
  QImage picture;  // null while there is none yet to show
  QString status;  // how far the plot has come
};

struct RenderResult {
  std::uint64_t id = 0;
  QImage picture;  // as the frame buffer stands at the end
  QString message;  // a formula message, to be shown in the box "Error"
  QString messageDetail;  // the box's line under it: what and where
  QString fault;    // a floating-point fault, or a field that cannot plot
  QString faultDetail;  // the field that made the fault certain, if one did
  // Field texts that are not plain numbers, and what they were read as.
  QStringList warnings;
  bool cancelled = false;  // a newer request or Exit ended it: show nothing
  double milliseconds = 0.0;
  std::int64_t undefinedPoints = 0;  // modern: points without a height
  std::int64_t points = 0;
  QString firstUndefined;
  // The fields the picture was drawn from, when the worker changed them
  // (Fit picture).
  std::optional<EditFields> fittedFields;
  // A modern picture's cells under its pixels, for the pointer's readout.
  std::shared_ptr<const PickedPicture> picked;
};

// Save Picture's file: the picture on screen as PNG or PPM, or the modern
// picture `picture` asks for drawn as SVG or PDF.
struct SaveRequest {
  QString path;
  PictureFormat format = PictureFormat::kPng;
  QImage shown;            // PNG and PPM
  RenderRequest picture;   // SVG and PDF
};

struct SaveResult {
  QString path;
  QString error;  // why the file could not be written; empty when it was
  bool cancelled = false;  // Exit ended it
  bool replaced = false;   // a newer save took its place: not written
};

}  // namespace persplot::gui
