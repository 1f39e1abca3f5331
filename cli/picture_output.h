// Where and how a render's pictures are written.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "cli/scratch_file.h"

namespace graph3d {
class FrameBuffer;
}

namespace persplot::cli {

enum class PictureFormat { kPng, kPpm, kSvg, kPdf };

// The format named by --format ("png", "ppm", "svg" or "pdf", any case).
std::optional<PictureFormat> ParseFormat(const std::string& text);
// The format a file name's extension names (.png, .ppm, .svg or .pdf, any
// case).
std::optional<PictureFormat> FormatOfName(const std::string& name);

// SVG and PDF: written from the surface, not from a frame buffer.
inline bool IsVectorFormat(PictureFormat format) {
  return format == PictureFormat::kSvg || format == PictureFormat::kPdf;
}

// "-" names standard output.
inline bool IsStandardOutput(const std::string& name) { return name == "-"; }

// Writes `picture` (PNG or PPM) to `stream`; `name` says what it is in
// messages.
bool WritePicture(const graph3d::FrameBuffer& picture, PictureFormat format,
                  std::FILE* stream, const std::string& name,
                  std::string& error);

// Writes through `write` to the file `path` safely (see safe_write.h), or
// to standard output for "-": the one way every picture file is written.
bool WriteOutput(const std::string& path, ScratchFile& scratch,
                 const std::function<bool(std::FILE*, const std::string& name,
                                          std::string& error)>& write,
                 std::string& error);

// Writes `picture` (PNG or PPM) as WriteOutput does.
bool WritePictureTo(const graph3d::FrameBuffer& picture, PictureFormat format,
                    const std::string& path, ScratchFile& scratch,
                    std::string& error);

}  // namespace persplot::cli
