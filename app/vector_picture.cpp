/*
 * Writes the modern picture as PDF or SVG through a cairo surface whose output goes to a C stream.
 * SaveModernVector opens the file and passes it to WriteModernVector, which draws the content on a
 * VectorCanvas, finishes the surface and flushes the stream. Cairo reaches the stream through
 * WriteToStream, and the Sink they share records the first write error or a cancellation. Each
 * stage is checked, as output may be written late.
 */
#include "app/vector_picture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/modern_content.h"
#include "app/shading.h"
#include "app/vector_canvas.h"

namespace persplot {
namespace {

// Lives on the stack of WriteModernVector; cairo keeps its address, so it must outlast the
// surface.
struct Sink {
  std::FILE* stream;
  bool failed = false;
  int errorNumber = 0;
  bool abandoned = false;  // cancelled: nothing more is written
};

cairo_status_t WriteToStream(void* closure, const unsigned char* data,
                             unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->abandoned) return CAIRO_STATUS_WRITE_ERROR;
  if (std::fwrite(data, 1, length, sink->stream) != length) {
    // errno is saved at once, before later calls can change it. The returned status puts the
    // surface into its error state.
    sink->failed = true;
    sink->errorNumber = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* CreateSurface(VectorFormat format, Sink& sink,
                               PictureSize size) {
  if (format == VectorFormat::kPdf) {
    // The PDF surface measures in points, so one pixel of the picture becomes one point of the
    // page.
    return cairo_pdf_surface_create_for_stream(WriteToStream, &sink,
                                               size.width, size.height);
  }
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
      WriteToStream, &sink, size.width, size.height);
  // A pixel of the picture is a pixel of the page, as in the PNG.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  return surface;
}

}  // namespace

// The stream stays the caller's: it is flushed here but not closed. A cancellation is passed on as
// the exception, with error left alone.
bool WriteModernVector(const graph3d::Surface& surface,
                       const ModernCamera& camera,
                       const graph3d::PictureWindow& window, PictureSize size,
                       const ModernLook& look, VectorFormat format,
                       std::FILE* stream, const std::string& name,
                       std::string& error, const graph3d::CancelFlag* cancel) {
  Sink sink{stream};
  cairo_surface_t* target = CreateSurface(format, sink, size);
  cairo_t* cairo = cairo_create(target);
  cairo_set_source_rgb(cairo, kBackgroundColor.red / 255.0,
                       kBackgroundColor.green / 255.0,
                       kBackgroundColor.blue / 255.0);
  cairo_paint(cairo);
  try {
    VectorCanvas canvas(cairo, 1.0);
    const graph3d::View view = MakeView(camera, window, size);
    // A copy, because the caller's look is const and one field differs here.
    ModernLook drawn = look;
    drawn.supersample = 1;
    PaintModernContent(surface, camera, view, drawn, LabelSize(size), true,
                       canvas, cancel);
  } catch (const graph3d::EvaluationCancelled&) {
    // Destroying an unfinished surface would write out all drawn so far.
    sink.abandoned = true;
    cairo_destroy(cairo);
    cairo_surface_destroy(target);
    throw;
  }
  // Read now, since the context is gone after the next call.
  const cairo_status_t drawing = cairo_status(cairo);
  cairo_destroy(cairo);
  // Finishing writes out what cairo still holds, so its status counts as well and must be read
  // before the surface is destroyed.
  cairo_surface_finish(target);
  const cairo_status_t finishing = cairo_surface_status(target);
  cairo_surface_destroy(target);
  // Data may still sit in the stream's buffer, so a full disk can first show here. Skipped after
  // an earlier failure, to keep that failure's errno.
  if (!sink.failed && (std::fflush(stream) != 0 || std::ferror(stream))) {
    sink.failed = true;
    sink.errorNumber = errno;
  }
  // Checked before cairo's statuses, because the system's reason says more than cairo's general
  // write error. EIO stands in when no errno was set.
  if (sink.failed) {
    error = "Cannot write " + name + ": " +
            std::strerror(sink.errorNumber != 0 ? sink.errorNumber : EIO);
    return false;
  }
  if (drawing != CAIRO_STATUS_SUCCESS || finishing != CAIRO_STATUS_SUCCESS) {
    error = "Cannot write " + name + ": " +
            cairo_status_to_string(drawing != CAIRO_STATUS_SUCCESS ? drawing
                                                                   : finishing);
    return false;
  }
  return true;
}

bool SaveModernVector(const graph3d::Surface& surface,
                      const ModernCamera& camera,
                      const graph3d::PictureWindow& window, PictureSize size,
                      const ModernLook& look, VectorFormat format,
                      const std::string& path, std::string& error,
                      const graph3d::CancelFlag* cancel) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "Cannot open " + path + " for writing: " + std::strerror(errno);
    return false;
  }
  bool written = false;
  try {
    written = WriteModernVector(surface, camera, window, size, look, format,
                                file, path, error, cancel);
  } catch (const graph3d::EvaluationCancelled&) {
    // Closed first, then removed, so that a cancelled save leaves no partial picture at path.
    std::fclose(file);
    std::remove(path.c_str());
    throw;
  }
  // The file is closed whether or not the writing succeeded, but a failed close is reported only
  // after a successful write, so that it does not replace the earlier message.
  if (std::fclose(file) != 0 && written) {
    error = "Cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return written;
}

}  // namespace persplot
