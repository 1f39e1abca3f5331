#include "app/modern/vector_picture.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/modern/modern_content.h"
#include "app/modern/modern_view.h"
#include "app/picture/cairo_canvas.h"
#include "app/picture/colours.h"
#include "app/picture/svg_canvas.h"

namespace persplot {
namespace {

// Where the file's bytes go: the stream, until a write fails.
class Sink {
 public:
  explicit Sink(std::FILE* stream) : stream_(stream) {}

  bool Write(const void* data, std::size_t length) {
    if (abandoned_ || failed_) return false;
    if (std::fwrite(data, 1, length, stream_) != length) {
      failed_ = true;
      errorNumber_ = errno;
    }
    return !failed_;
  }
  // After a cancel nothing more is written.
  void Abandon() { abandoned_ = true; }

  // Flushes the stream; false with a message in `error` when a write or
  // the flush failed.
  bool Finish(const std::string& name, std::string& error) {
    if (!failed_ && (std::fflush(stream_) != 0 || std::ferror(stream_))) {
      failed_ = true;
      errorNumber_ = errno;
    }
    if (!failed_) return true;
    error = "Cannot write " + name + ": " +
            std::strerror(errorNumber_ != 0 ? errorNumber_ : EIO);
    return false;
  }

 private:
  std::FILE* stream_;
  bool failed_ = false;
  int errorNumber_ = 0;
  bool abandoned_ = false;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data,
                           unsigned int length) {
  return static_cast<Sink*>(closure)->Write(data, length)
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// What the picture holds over its background, onto a vector canvas.
void PaintVectorContent(const graph3d::Surface& surface,
                        const ModernCamera& camera, const ModernAim& aim,
                        PictureSize size, const ModernLook& look,
                        graph3d::Canvas& canvas,
                        const graph3d::CancelFlag* cancel) {
  ModernLook drawn = look;
  drawn.supersample = 1;
  const double fontSize = LabelSize(size);
  const ShownHeights heights = HeightsShown(surface, aim.heights);
  const ModernLayout layout = LayOutModern(surface, heights, camera, aim,
                                           drawn, size, fontSize, canvas);
  PaintModernContent(surface, heights, camera, layout, drawn, fontSize, true,
                     canvas, cancel);
}

// The SVG is written here rather than through cairo's SVG surface, which
// prints every coordinate with printf and would make the file cost more
// than the whole render; cairo still lays out the letters.
void WriteSvg(const VectorContent& content, PictureSize size,
              const Background& background, Sink& sink) {
  std::string text;
  auto drain = [&sink](std::string& chunk) {
    sink.Write(chunk.data(), chunk.size());
    chunk.clear();
  };
  AppendSvgStart(text, size.width, size.height, background, 1.0);
  SvgCanvas canvas(text, drain);
  content(canvas);
  AppendSvgEnd(text);
  drain(text);
}

// The PDF through cairo; false with cairo's message in `error` when cairo
// fails.
bool WritePdf(const VectorContent& content, PictureSize size,
              const Background& background, Sink& sink, std::string& error) {
  cairo_surface_t* target = cairo_pdf_surface_create_for_stream(
      WriteToSink, &sink, size.width, size.height);
  cairo_t* cairo = cairo_create(target);
  if (!background.transparent) {
    const graph3d::RgbColor colour = background.colour;
    cairo_set_source_rgb(cairo, colour.red / 255.0, colour.green / 255.0,
                         colour.blue / 255.0);
    cairo_paint(cairo);
  }
  try {
    CairoCanvas canvas(cairo, 1.0);
    content(canvas);
  } catch (...) {  // cancelled, or memory ran out
    // Destroying an unfinished surface would write out all drawn so far.
    sink.Abandon();
    cairo_destroy(cairo);
    cairo_surface_destroy(target);
    throw;
  }
  const cairo_status_t drawing = cairo_status(cairo);
  cairo_destroy(cairo);
  cairo_surface_finish(target);
  const cairo_status_t finishing = cairo_surface_status(target);
  cairo_surface_destroy(target);
  const cairo_status_t status =
      drawing != CAIRO_STATUS_SUCCESS ? drawing : finishing;
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

}  // namespace

bool WriteVectorPicture(const VectorContent& content, PictureSize size,
                        const Background& background, PictureFormat format,
                        std::FILE* stream, const std::string& name,
                        std::string& error) {
  Sink sink(stream);
  std::string drawingError;
  bool drawn = true;
  if (format == PictureFormat::kSvg) {
    WriteSvg(content, size, background, sink);
  } else {
    drawn = WritePdf(content, size, background, sink, drawingError);
  }
  // A failed write says more than the library's message about it.
  if (!sink.Finish(name, error)) return false;
  if (!drawn) {
    error = "Cannot write " + name + ": " + drawingError;
    return false;
  }
  return true;
}

bool WriteModernVector(const graph3d::Surface& surface,
                       const ModernCamera& camera,
                       const ModernAim& aim, PictureSize size,
                       const ModernLook& look, PictureFormat format,
                       std::FILE* stream, const std::string& name,
                       std::string& error, const graph3d::CancelFlag* cancel) {
  return WriteVectorPicture(
      [&](graph3d::Canvas& canvas) {
        PaintVectorContent(surface, camera, aim, size, look, canvas, cancel);
      },
      size, look.background, format, stream, name, error);
}

bool SaveVectorPicture(const VectorContent& content, PictureSize size,
                       const Background& background, PictureFormat format,
                       const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "Cannot open " + path + " for writing: " + std::strerror(errno);
    return false;
  }
  bool written = false;
  try {
    written = WriteVectorPicture(content, size, background, format, file,
                                 path, error);
  } catch (...) {  // cancelled, or memory ran out
    std::fclose(file);
    std::remove(path.c_str());
    throw;
  }
  if (std::fclose(file) != 0 && written) {
    error = "Cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return written;
}

bool SaveModernVector(const graph3d::Surface& surface,
                      const ModernCamera& camera,
                      const ModernAim& aim, PictureSize size,
                      const ModernLook& look, PictureFormat format,
                      const std::string& path, std::string& error,
                      const graph3d::CancelFlag* cancel) {
  return SaveVectorPicture(
      [&](graph3d::Canvas& canvas) {
        PaintVectorContent(surface, camera, aim, size, look, canvas, cancel);
      },
      size, look.background, format, path, error);
}

}  // namespace persplot
