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
  if (lower == "svg") return PictureFormat::kSvg;
  if (lower == "pdf") return PictureFormat::kPdf;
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
  if (endsWith(".svg")) return PictureFormat::kSvg;
  if (endsWith(".pdf")) return PictureFormat::kPdf;
  return std::nullopt;
}

bool WritePicture(const graph3d::FrameBuffer& picture, PictureFormat format,
                  std::FILE* stream, const std::string& name,
                  std::string& error) {
  return format == PictureFormat::kPng
             ? graph3d::WritePngToStream(picture, stream, name, error)
             : graph3d::WritePpmToStream(picture, stream, name, error);
}

bool WriteOutput(const std::string& path, ScratchFile& scratch,
                 const std::function<bool(std::FILE*, const std::string& name,
                                          std::string& error)>& write,
                 std::string& error) {
  // The writers' messages begin a sentence; ours follow "persplot-cli: ".
  auto lowered = [&](bool written) {
    if (!written && !error.empty()) {
      error[0] = static_cast<char>(
          std::tolower(static_cast<unsigned char>(error[0])));
    }
    return written;
  };
  if (IsStandardOutput(path)) {
    return lowered(write(stdout, "standard output", error));
  }
  return lowered(WriteSafely(
      path, scratch,
      [&](std::FILE* stream, std::string& message) {
        return write(stream, path, message);
      },
      error));
}

bool WritePictureTo(const graph3d::FrameBuffer& picture, PictureFormat format,
                    const std::string& path, ScratchFile& scratch,
                    std::string& error) {
  return WriteOutput(
      path, scratch,
      [&](std::FILE* stream, const std::string& name, std::string& message) {
        return WritePicture(picture, format, stream, name, message);
      },
      error);
}

}  // namespace persplot::cli
