#include "cli/picture_output.h"

#include <algorithm>
#include <cctype>

#include "cli/safe_write.h"
#include "graph3d/raster/image_file.h"

namespace persplot::cli {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<PictureFormat> ParseFormat(const std::string& text) {
  const std::string lower = Lower(text);
  if (lower == "png") return PictureFormat::kPng;
  if (lower == "ppm") return PictureFormat::kPpm;
  return std::nullopt;
}

std::optional<PictureFormat> FormatOfName(const std::string& name) {
  const std::string lower = Lower(name);
  auto endsWith = [&](const std::string& suffix) {
    return lower.size() > suffix.size() &&
           lower.compare(lower.size() - suffix.size(), suffix.size(),
                         suffix) == 0;
  };
  if (endsWith(".png")) return PictureFormat::kPng;
  if (endsWith(".ppm")) return PictureFormat::kPpm;
  return std::nullopt;
}

bool WritePicture(const graph3d::FrameBuffer& picture, PictureFormat format,
                  std::FILE* stream, const std::string& name,
                  std::string& error) {
  const bool written =
      format == PictureFormat::kPng
          ? graph3d::WritePngToStream(picture, stream, name, error)
          : graph3d::WritePpmToStream(picture, stream, name, error);
  // The writers' messages begin a sentence; ours follow "persplot-cli: ".
  if (!written && !error.empty()) {
    error[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(error[0])));
  }
  return written;
}

bool WritePictureTo(const graph3d::FrameBuffer& picture, PictureFormat format,
                    const std::string& path, ScratchFile& scratch,
                    std::string& error) {
  if (IsStandardOutput(path)) {
    return WritePicture(picture, format, stdout, "standard output", error);
  }
  return WriteSafely(
      path, scratch,
      [&](std::FILE* stream, std::string& message) {
        return WritePicture(picture, format, stream, path, message);
      },
      error);
}

}  // namespace persplot::cli
