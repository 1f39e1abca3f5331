// Reading picture files back in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace persplot::testing {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3, row 0 first
};

// Binary PPM (P6, maxval 255). Empty picture when it cannot be read.
RgbPicture ReadPpm(const std::string& path);
// 8-bit RGB PNG. Empty picture when it cannot be read.
RgbPicture ReadPng(const std::string& path);
// Any 8-bit PNG as RGBA: `rgb` as above, `alpha` one byte a pixel (255
// throughout for a PNG without alpha); the colours as the file holds them,
// not premultiplied. Empty picture when it cannot be read.
struct RgbaPicture {
  RgbPicture colour;
  std::vector<std::uint8_t> alpha;
};
RgbaPicture ReadPngWithAlpha(const std::string& path);
// A PNG or a PPM, told apart by their first bytes.
RgbPicture ReadPicture(const std::string& path);

}  // namespace persplot::testing
