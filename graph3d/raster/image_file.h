// Writing the frame buffer to a picture file.
#pragma once

#include <cstdio>
#include <string>

namespace graph3d {

class AlphaPlane;
class FrameBuffer;

// The writers below each come in two forms: to a path, which they create or
// truncate, and to an open stream, which they flush but leave open (so that
// a caller can write to standard output, or to a file it renames when
// complete). `name` says what the stream is in messages.

// Binary PPM (P6, RGB). False with a message in `error` on failure.
bool WritePpm(const FrameBuffer& image, const std::string& path,
              std::string& error);
bool WritePpmToStream(const FrameBuffer& image, std::FILE* file,
                      const std::string& name, std::string& error);

// PNG (8-bit RGB) through libpng. False with a message in `error` on failure.
bool WritePng(const FrameBuffer& image, const std::string& path,
              std::string& error);
bool WritePngToStream(const FrameBuffer& image, std::FILE* file,
                      const std::string& name, std::string& error);
// The same, 8-bit RGBA with `alpha` (of the image's size) beside the
// colours, or RGB when it is null.
bool WritePngToStream(const FrameBuffer& image, const AlphaPlane* alpha,
                      std::FILE* file, const std::string& name,
                      std::string& error);

}  // namespace graph3d
