// The kinds of picture file, and how a file's name or a format's name says
// which one is meant.
#pragma once

#include <optional>
#include <string_view>

namespace persplot {

enum class PictureFormat {
  kPng,  // the frame buffer, through libpng
  kPpm,  // the frame buffer, binary PPM (P6)
  kSvg,  // vectors, written from the modern surface
  kPdf,
};

// SVG and PDF are drawn from the surface, not from a frame buffer.
inline bool IsVectorFormat(PictureFormat format) {
  return format == PictureFormat::kSvg || format == PictureFormat::kPdf;
}

// The format a name stands for: "png", "ppm", "svg" or "pdf", any case.
std::optional<PictureFormat> PictureFormatNamed(std::string_view name);

// The format a file name's extension names (.png, .ppm, .svg or .pdf, any
// case); nothing for another extension or none.
std::optional<PictureFormat> PictureFormatOfFile(std::string_view fileName);

// "-" names standard output rather than a file.
inline bool IsStandardOutput(std::string_view name) { return name == "-"; }

}  // namespace persplot
