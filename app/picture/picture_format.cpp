/*
 * Looks up a picture format by name in one small table, ignoring case. PictureFormatOfFile cuts
 * the extension off a file name and leaves the matching to PictureFormatNamed.
 */
#include "app/picture/picture_format.h"

#include <array>
#include <cctype>

namespace persplot {
namespace {

struct FormatName {
  PictureFormat format;
  std::string_view name;
};

constexpr std::array<FormatName, 4> kFormatNames{{
    {PictureFormat::kPng, "png"},
    {PictureFormat::kPpm, "ppm"},
    {PictureFormat::kSvg, "svg"},
    {PictureFormat::kPdf, "pdf"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<PictureFormat> PictureFormatNamed(std::string_view name) {
  for (const FormatName& entry : kFormatNames) {
    if (SameIgnoringCase(name, entry.name)) return entry.format;
  }
  return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfFile(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A name that is only an extension (".png") names no picture.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view extension = fileName.substr(dot + 1);
  // The last dot may belong to a directory: "a.b/c" yields "b/c", which is no extension.
  // "plot.old.PNG" yields "PNG" and so kPng.
  if (extension.find('/') != std::string_view::npos) return std::nullopt;
  return PictureFormatNamed(extension);
}

}  // namespace persplot
