/*
 * Brings a picture to standard output or to a file through one path. WritePictureTo wraps
 * WritePicture in a callback; WriteOutput picks the stream, has the callback write to it and
 * adjusts the error text.
 */
#include "cli/picture_output.h"

#include <cctype>

#include "cli/safe_write.h"
#include "graph3d/raster/image_file.h"

namespace persplot::cli {

bool WritePicture(const graph3d::FrameBuffer& picture,
                  const graph3d::AlphaPlane* alpha, PictureFormat format,
                  std::FILE* stream, const std::string& name,
                  std::string& error) {
  // Any format but PNG is written as PPM, without alpha, so vector formats must not come here.
  return format == PictureFormat::kPng
             ? graph3d::WritePngToStream(picture, alpha, stream, name, error)
             : graph3d::WritePpmToStream(picture, stream, name, error);
}

bool WriteOutput(const std::string& path, ScratchFile& scratch,
                 const std::function<bool(std::FILE*, const std::string& name,
                                          std::string& error)>& write,
                 std::string& error) {
  // The writers' messages begin a sentence; ours follow "persplot-cli: ".
  auto lowered = [&](bool written) {
    if (!written && !error.empty()) {
      // "Cannot write" becomes "cannot write". The cast to unsigned char is needed because tolower
      // is undefined for most negative values.
      error[0] = static_cast<char>(
          std::tolower(static_cast<unsigned char>(error[0])));
    }
    return written;
  };
  if (IsStandardOutput(path)) {
    // The scratch file is not used here: what was written before a failure stays written.
    return lowered(write(stdout, "standard output", error));
  }
  return lowered(WriteSafely(
      path, scratch,
      [&](std::FILE* stream, std::string& message) {
        // Messages name `path`, whatever stream WriteSafely passes in.
        return write(stream, path, message);
      },
      error));
}

bool WritePictureTo(const graph3d::FrameBuffer& picture,
                    const graph3d::AlphaPlane* alpha, PictureFormat format,
                    const std::string& path, ScratchFile& scratch,
                    std::string& error) {
  return WriteOutput(
      path, scratch,
      [&](std::FILE* stream, const std::string& name, std::string& message) {
        return WritePicture(picture, alpha, format, stream, name, message);
      },
      error);
}

}  // namespace persplot::cli
