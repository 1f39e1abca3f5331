// Writing the frame buffer to a picture file.
#pragma once

#include <string>

namespace graph3d {

class FrameBuffer;

// Binary PPM (P6, RGB). False with a message in `error` on failure.
bool WritePpm(const FrameBuffer& image, const std::string& path,
              std::string& error);

// PNG (8-bit RGB) through libpng. False with a message in `error` on failure.
bool WritePng(const FrameBuffer& image, const std::string& path,
              std::string& error);

}  // namespace graph3d
