#include "tests/support/picture_file.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace persplot::testing {

RgbPicture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  RgbPicture picture;
  in >> magic >> picture.width >> picture.height >> maxval;
  in.get();  // the single white space before the pixels
  if (!in || magic != "P6" || maxval != 255) return {};
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height *
                     3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  if (!in) return {};
  return picture;
}

RgbPicture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  return picture;
}

RgbaPicture ReadPngWithAlpha(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Linear RGBA would premultiply; this format keeps the file's colours.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  RgbaPicture picture;
  picture.colour.width = static_cast<int>(image.width);
  picture.colour.height = static_cast<int>(image.height);
  for (std::size_t k = 0; k < rgba.size(); k += 4) {
    picture.colour.rgb.insert(picture.colour.rgb.end(),
                              {rgba[k], rgba[k + 1], rgba[k + 2]});
    picture.alpha.push_back(rgba[k + 3]);
  }
  return picture;
}

RgbPicture ReadPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  if (magic[0] == 'P' && magic[1] == '6') return ReadPpm(path);
  return ReadPng(path);
}

}  // namespace persplot::testing
