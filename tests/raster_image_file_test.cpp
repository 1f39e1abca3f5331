#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graph3d/raster/alpha_plane.h"
#include "graph3d/raster/frame_buffer.h"
#include "graph3d/raster/image_file.h"
#include "graph3d/raster/line.h"
#include "graph3d/raster/triangle.h"

namespace graph3d {
namespace {

namespace fs = std::filesystem;

// Every file goes into a fresh directory that is removed afterwards.
class ImageFileTest : public testing::Test {
 protected:
  ImageFileTest() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    directory_ =
        fs::temp_directory_path() / ("persplot-" + std::string(info->name()) +
                                     "-" + std::to_string(::getpid()));
    fs::create_directories(directory_);
    // A 7 x 5 picture (rows padded in memory) whose bytes all differ, so
    // that a swapped channel, row or column shows.
    image_.Resize(7, 5);
    for (int y = 0; y < image_.Height(); ++y) {
      std::uint8_t* row = image_.ScanLine(y);
      for (int i = 0; i < 3 * image_.Width(); ++i) {
        row[i] = static_cast<std::uint8_t>(y * 40 + i);
      }
    }
  }
  ~ImageFileTest() override { fs::remove_all(directory_); }

  std::string PathOf(const std::string& name) const {
    return (directory_ / name).string();
  }

  // The picture's pixels in file order: red, green, blue, row by row.
  static std::vector<std::uint8_t> Rgb(const FrameBuffer& image) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < image.Height(); ++y) {
      const std::uint8_t* row = image.ScanLine(y);
      for (int x = 0; x < image.Width(); ++x) {
        rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
      }
    }
    return rgb;
  }

  fs::path directory_;
  FrameBuffer image_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The PNG's size, colour type and pixels, through libpng's simplified API.
struct PngContents {
  bool ok = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t format = 0;
  std::vector<std::uint8_t> rgb;
};

PngContents ReadPng(const std::string& path) {
  PngContents contents;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return contents;
  contents.width = png.width;
  contents.height = png.height;
  contents.format = png.format;
  png.format = PNG_FORMAT_RGB;
  contents.rgb.resize(PNG_IMAGE_SIZE(png));
  contents.ok = png_image_finish_read(&png, nullptr, contents.rgb.data(), 0,
                                      nullptr) != 0;
  png_image_free(&png);
  return contents;
}

TEST_F(ImageFileTest, PpmHoldsTheHeaderAndThePixelsInRgbOrder) {
  std::string error;
  ASSERT_TRUE(WritePpm(image_, PathOf("picture.ppm"), error)) << error;
  EXPECT_TRUE(error.empty());

  const std::string header = "P6\n7 5\n255\n";
  const std::vector<std::uint8_t> rgb = Rgb(image_);
  const std::string file = ReadFile(PathOf("picture.ppm"));
  ASSERT_EQ(file.size(), header.size() + rgb.size());
  EXPECT_EQ(file.substr(0, header.size()), header);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + header.size(), file.end()),
            rgb);
  EXPECT_EQ(static_cast<std::uint8_t>(file[header.size()]),
            image_.ScanLine(0)[2]);
}

TEST_F(ImageFileTest, PngReadsBackAsTheSamePixels) {
  std::string error;
  ASSERT_TRUE(WritePng(image_, PathOf("picture.png"), error)) << error;
  const PngContents png = ReadPng(PathOf("picture.png"));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 7u);
  EXPECT_EQ(png.height, 5u);
  EXPECT_EQ(png.format,
            static_cast<std::uint32_t>(PNG_FORMAT_RGB));  // 8-bit, no alpha
  EXPECT_EQ(png.rgb, Rgb(image_));
}

// With an alpha plane: RGBA, each pixel's alpha beside its colours as
// they stand (not premultiplied); one of another size is refused.
TEST_F(ImageFileTest, PngWithAlphaHoldsItBesideTheColours) {
  AlphaPlane alpha(7, 5, 0);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) alpha.Row(y)[x] = static_cast<std::uint8_t>(37 * y + 5 * x);
  }
  std::FILE* file = std::fopen(PathOf("alpha.png").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string error;
  EXPECT_TRUE(WritePngToStream(image_, &alpha, file, "alpha.png", error)) << error;
  std::fclose(file);

  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, PathOf("alpha.png").c_str()));
  EXPECT_EQ(png.format, static_cast<std::uint32_t>(PNG_FORMAT_RGBA));
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr));
  const std::vector<std::uint8_t> rgb = Rgb(image_);
  for (int p = 0; p < 35; ++p) {
    EXPECT_EQ(rgba[4 * p], rgb[3 * p]) << p;
    EXPECT_EQ(rgba[4 * p + 1], rgb[3 * p + 1]) << p;
    EXPECT_EQ(rgba[4 * p + 2], rgb[3 * p + 2]) << p;
    EXPECT_EQ(rgba[4 * p + 3], alpha.Row(p / 7)[p % 7]) << p;
  }

  const AlphaPlane other(5, 7, 255);
  std::FILE* refused = std::fopen(PathOf("refused.png").c_str(), "wb");
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(WritePngToStream(image_, &other, refused, "refused.png", error));
  std::fclose(refused);
  EXPECT_EQ(error, "Cannot write refused.png: the alpha plane is not the "
                   "picture's size");
  EXPECT_EQ(fs::file_size(PathOf("refused.png")), 0u);
}

TEST_F(ImageFileTest, FullSizePictureSurvivesBothFormats) {
  FrameBuffer picture;
  picture.Resize(500, 500);
  FillTriangle(picture, {10, 10}, {480, 60}, {200, 499}, 143, 235, 255);
  DrawLine(picture, {0, 499}, {499, 0}, 0, 0, 0);
  std::string error;
  ASSERT_TRUE(WritePng(picture, PathOf("full.png"), error)) << error;
  ASSERT_TRUE(WritePpm(picture, PathOf("full.ppm"), error)) << error;

  const PngContents png = ReadPng(PathOf("full.png"));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.rgb, Rgb(picture));
  const std::string ppm = ReadFile(PathOf("full.ppm"));
  EXPECT_EQ(ppm.size(), std::string("P6\n500 500\n255\n").size() + 750000u);
}

TEST_F(ImageFileTest, MissingDirectoryFailsWithThePathAndTheReason) {
  const std::string path = PathOf("no-such-directory/picture");
  const std::string reason = std::strerror(ENOENT);
  for (auto write : {&WritePpm, &WritePng}) {
    std::string error;
    EXPECT_FALSE(write(image_, path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(directory_ / "no-such-directory"));
}

// A device that accepts the open but refuses every byte: the failure shows
// only when the buffered data is written out.
TEST_F(ImageFileTest, FullDeviceFailsWithTheReason) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  FrameBuffer picture;
  picture.Resize(500, 500);
  const std::string reason = std::strerror(ENOSPC);
  for (auto write : {&WritePpm, &WritePng}) {
    std::string error;
    EXPECT_FALSE(write(picture, "/dev/full", error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// The stream forms write the same bytes as the path forms, leave the stream
// open, and report a refused flush under the name they were given.
TEST_F(ImageFileTest, StreamFormsWriteTheSameBytesAndReportFlushErrors) {
  struct Form {
    const char* file;
    bool (*toPath)(const FrameBuffer&, const std::string&, std::string&);
    bool (*toStream)(const FrameBuffer&, std::FILE*, const std::string&,
                     std::string&);
  };
  const Form forms[] = {{"p.ppm", &WritePpm, &WritePpmToStream},
                        {"p.png", &WritePng, &WritePngToStream}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.file);
    std::string error;
    ASSERT_TRUE(form.toPath(image_, PathOf(form.file), error)) << error;
    std::FILE* stream = std::fopen(PathOf("stream").c_str(), "w+b");
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(form.toStream(image_, stream, "the stream", error)) << error;
    EXPECT_EQ(std::fputc('!', stream), '!');  // still open
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(ReadFile(PathOf("stream")), ReadFile(PathOf(form.file)) + "!");

    if (!fs::exists("/dev/full")) continue;
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(form.toStream(image_, full, "standard output", error));
    EXPECT_NE(error.find("standard output"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    std::fclose(full);
  }
}

TEST_F(ImageFileTest, EmptyPictureIsAValidPpmButNoPng) {
  FrameBuffer empty;
  empty.Resize(0, 0);
  std::string error;
  ASSERT_TRUE(WritePpm(empty, PathOf("empty.ppm"), error)) << error;
  EXPECT_EQ(ReadFile(PathOf("empty.ppm")), "P6\n0 0\n255\n");
  EXPECT_FALSE(WritePng(empty, PathOf("empty.png"), error));
  EXPECT_NE(error.find(PathOf("empty.png")), std::string::npos) << error;
}

}  // namespace
}  // namespace graph3d
