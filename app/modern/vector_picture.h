// The modern picture as a vector file: SVG, or PDF written by cairo.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "app/intake/modern_fields.h"
#include "app/modern/look.h"
#include "app/modern/modern_aim.h"
#include "app/picture/picture_format.h"
#include "app/picture/picture_size.h"
#include "graph3d/canvas.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/surface.h"
#include "graph3d/view.h"

namespace persplot {

// What a vector picture holds over its background, drawn onto its canvas.
using VectorContent = std::function<void(graph3d::Canvas&)>;

// Writes a picture of size.width x size.height pixels (points in a PDF),
// its background (none when transparent) and then `content`, as SVG or PDF to an open stream,
// which is flushed and left open; `name` says what it is in messages.
// False with a message in `error` on failure. What `content` throws
// (graph3d::EvaluationCancelled) ends the writing, what was written so far
// left as it is.
bool WriteVectorPicture(const VectorContent& content, PictureSize size,
                        const Background& background, PictureFormat format,
                        std::FILE* stream, const std::string& name,
                        std::string& error);

// The same into the file `path`, created or truncated; a file whose
// content throws is removed.
bool SaveVectorPicture(const VectorContent& content, PictureSize size,
                       const Background& background, PictureFormat format,
                       const std::string& path, std::string& error);

// Writes the picture that PaintModernPicture makes with this aim, size.width x
// size.height pixels (points in a PDF), as vectors in `format`, SVG or PDF: the background, each
// cell a filled polygon in the painter's order, edges and the box as lines,
// numbers and names as text (in the SVG, as the glyphs' outlines). The
// look's supersampling does not apply. To an open stream, which is flushed
// and left open; `name` says what it is in messages. False with a message
// in `error` on failure. A set `cancel` flag ends the drawing early with
// graph3d::EvaluationCancelled, what was written so far left as it is.
bool WriteModernVector(const graph3d::Surface& surface,
                       const ModernCamera& camera, const ModernAim& aim,
                       PictureSize size,
                       const ModernLook& look, PictureFormat format,
                       std::FILE* stream, const std::string& name,
                       std::string& error,
                       const graph3d::CancelFlag* cancel = nullptr);

// The same into the file `path`, created or truncated; a cancelled file
// is removed.
bool SaveModernVector(const graph3d::Surface& surface,
                      const ModernCamera& camera, const ModernAim& aim,
                      PictureSize size,
                      const ModernLook& look, PictureFormat format,
                      const std::string& path, std::string& error,
                      const graph3d::CancelFlag* cancel = nullptr);

// The picture as it was before the box: ModernAim::Window(window).
inline bool WriteModernVector(const graph3d::Surface& surface,
                              const ModernCamera& camera,
                              const graph3d::PictureWindow& window,
                              PictureSize size, const ModernLook& look,
                              PictureFormat format, std::FILE* stream,
                              const std::string& name, std::string& error,
                              const graph3d::CancelFlag* cancel = nullptr) {
  return WriteModernVector(surface, camera, ModernAim::Window(window), size,
                           look, format, stream, name, error, cancel);
}
inline bool SaveModernVector(const graph3d::Surface& surface,
                             const ModernCamera& camera,
                             const graph3d::PictureWindow& window,
                             PictureSize size, const ModernLook& look,
                             PictureFormat format, const std::string& path,
                             std::string& error,
                             const graph3d::CancelFlag* cancel = nullptr) {
  return SaveModernVector(surface, camera, ModernAim::Window(window), size,
                          look, format, path, error, cancel);
}

}  // namespace persplot
