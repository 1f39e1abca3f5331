#include "graph3d/raster/image_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graph3d/raster/alpha_plane.h"
#include "graph3d/raster/frame_buffer.h"

namespace graph3d {

namespace {

std::string OpenError(const std::string& path, int error_number) {
  return "Cannot open " + path + " for writing: " + std::strerror(error_number);
}

std::string WriteError(const std::string& path, int error_number) {
  return "Cannot write " + path + ": " + std::strerror(error_number);
}

// Closes the file and reports whether everything buffered reached it.
bool CloseFile(std::FILE* file, const std::string& path, std::string& error) {
  if (std::fclose(file) != 0) {
    error = WriteError(path, errno);
    return false;
  }
  return true;
}

// What a failed libpng call leaves behind. Plain data, because it lives
// across the longjmp of libpng's error handling.
struct PngFailure {
  char message[256];
  int error_number;  // errno of a failed write, else 0
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}  // nothing to stop for

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, file) != length) {
    static_cast<PngFailure*>(png_get_error_ptr(png))->error_number = errno;
    png_error(png, "write error");
  }
}

void OnPngFlush(png_structp png) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fflush(file) != 0) {
    static_cast<PngFailure*>(png_get_error_ptr(png))->error_number = errno;
    png_error(png, "write error");
  }
}

// libpng reports errors by longjmp back to the setjmp below, skipping the
// frames in between: no local here may have a destructor. With `alpha` each
// row goes through `row` (4 bytes a pixel), which the caller allocates.
bool EncodePng(std::FILE* file, const FrameBuffer& image,
               const AlphaPlane* alpha, std::uint8_t* row,
               PngFailure* failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure,
                                            OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::snprintf(failure->message, sizeof failure->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(failure->message, sizeof failure->message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, OnPngWrite, OnPngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()),
               static_cast<png_uint_32>(image.Height()), 8,
               alpha != nullptr ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);  // the buffer holds blue, green, red
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    if (alpha != nullptr) {
      const std::uint8_t* colour = image.ScanLine(y);
      const std::uint8_t* opacity = alpha->Row(y);
      for (std::int32_t x = 0; x < image.Width(); ++x) {
        std::memcpy(row + 4 * x, colour + 3 * x, 3);
        row[4 * x + 3] = opacity[x];
      }
      png_write_row(png, row);
    } else {
      // libpng copies the row before transforming it; it never writes here.
      png_write_row(png, const_cast<png_bytep>(image.ScanLine(y)));
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

using StreamWriter = bool (*)(const FrameBuffer&, std::FILE*,
                              const std::string&, std::string&);

bool WriteFile(const FrameBuffer& image, const std::string& path,
               std::string& error, StreamWriter write) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = OpenError(path, errno);
    return false;
  }
  if (!write(image, file, path, error)) {
    std::fclose(file);
    return false;
  }
  return CloseFile(file, path, error);
}

}  // namespace

bool WritePpmToStream(const FrameBuffer& image, std::FILE* file,
                      const std::string& name, std::string& error) {
  const std::int32_t width = image.Width();
  bool written = std::fprintf(file, "P6\n%d %d\n255\n", static_cast<int>(width),
                              static_cast<int>(image.Height())) > 0;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
  for (std::int32_t y = 0; written && y < image.Height(); ++y) {
    const std::uint8_t* bgr = image.ScanLine(y);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      rgb[i] = bgr[i + 2];
      rgb[i + 1] = bgr[i + 1];
      rgb[i + 2] = bgr[i];
    }
    written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  }
  if (!written || std::fflush(file) != 0) {
    error = WriteError(name, errno);
    return false;
  }
  return true;
}

bool WritePngToStream(const FrameBuffer& image, std::FILE* file,
                      const std::string& name, std::string& error) {
  return WritePngToStream(image, nullptr, file, name, error);
}

bool WritePngToStream(const FrameBuffer& image, const AlphaPlane* alpha,
                      std::FILE* file, const std::string& name,
                      std::string& error) {
  if (image.Width() == 0 || image.Height() == 0) {
    error = "Cannot write " + name + ": a PNG picture cannot be empty";
    return false;
  }
  if (alpha != nullptr && (alpha->Width() != image.Width() ||
                           alpha->Height() != image.Height())) {
    error = "Cannot write " + name + ": the alpha plane is not the picture's size";
    return false;
  }
  std::vector<std::uint8_t> row;
  if (alpha != nullptr) row.resize(4 * static_cast<std::size_t>(image.Width()));
  PngFailure failure{};
  if (!EncodePng(file, image, alpha, row.data(), &failure)) {
    error = failure.error_number != 0
                ? WriteError(name, failure.error_number)
                : "Cannot write " + name + ": " + failure.message;
    return false;
  }
  if (std::fflush(file) != 0) {
    error = WriteError(name, errno);
    return false;
  }
  return true;
}

bool WritePpm(const FrameBuffer& image, const std::string& path,
              std::string& error) {
  return WriteFile(image, path, error, WritePpmToStream);
}

bool WritePng(const FrameBuffer& image, const std::string& path,
              std::string& error) {
  if (image.Width() == 0 || image.Height() == 0) {
    // Refused before the file is created or truncated.
    error = "Cannot write " + path + ": a PNG picture cannot be empty";
    return false;
  }
  return WriteFile(image, path, error, WritePngToStream);
}

}  // namespace graph3d
