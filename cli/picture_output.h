// Where and how a render's pictures are written.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cli/scratch_file.h"

namespace graph3d {
class FrameBuffer;
}

namespace persplot::cli {

enum class PictureFormat { kPng, kPpm };

// The format named by --format ("png" or "ppm", any case).
std::optional<PictureFormat> ParseFormat(const std::string& text);
// The format a file name's extension names (.png or .ppm, any case).
std::optional<PictureFormat> FormatOfName(const std::string& name);

// "-" names standard output.
inline bool IsStandardOutput(const std::string& name) { return name == "-"; }

// Writes `picture` to `stream`; `name` says what it is in messages.
bool WritePicture(const graph3d::FrameBuffer& picture, PictureFormat format,
                  std::FILE* stream, const std::string& name,
                  std::string& error);

// Writes `picture` to the file `path` safely (see safe_write.h), or to
// standard output for "-".
bool WritePictureTo(const graph3d::FrameBuffer& picture, PictureFormat format,
                    const std::string& path, ScratchFile& scratch,
                    std::string& error);

}  // namespace persplot::cli
