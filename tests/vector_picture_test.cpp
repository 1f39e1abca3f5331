// Writing the modern picture's vector files can be cancelled, as painting
// it can: the desktop program's Exit ends a large file half way. A write
// that fails is reported.
#include "app/modern/vector_picture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/intake/modern_fields.h"
#include "app/modern/modern_picture.h"
#include "tests/support/scratch_folder.h"

namespace persplot {
namespace {

// Runs each test below once per picture format on one surface that SetUp builds from
// default-constructed fields, so a case must hold for SVG and PDF alike.
class VectorPictureFileTest : public testing::ScratchFolderTest,
                                public ::testing::WithParamInterface<PictureFormat> {
 protected:
  void SetUp() override {
    // This override hides the base SetUp, so the base has to be called by name.
    ScratchFolderTest::SetUp();
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test draws
    // from a scene that was not read.
    ASSERT_TRUE(ReadModernFields(fields_, scene_, problem_));
    std::string message;
    surface_ = *BuildSurface(scene_.formula, scene_.lattice, message);
    look_.axes = true;
    look_.colouring = Colouring::kHeight;
  }

  EditFields fields_;
  ModernScene scene_;
  FieldProblem problem_;
  graph3d::Surface surface_;
  ModernLook look_;
};

TEST_P(VectorPictureFileTest, ACancelledFileIsRemoved) {
  const std::string path = Path("cancelled");
  graph3d::CancelFlag cancel;
  // Set before the call, so the outcome does not depend on timing. Cancelling shows as an
  // exception, whereas a failed write returns false and fills the error text.
  cancel.Cancel();
  std::string error;
  EXPECT_THROW(SaveModernVector(surface_, scene_.camera, scene_.window,
                                {300, 200}, look_, GetParam(), path, error,
                                &cancel),
               graph3d::EvaluationCancelled);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(VectorPictureFileTest, AFlagNotSetWritesTheWholeFile) {
  const std::string path = Path("whole");
  graph3d::CancelFlag cancel;
  std::string error;
  ASSERT_TRUE(SaveModernVector(surface_, scene_.camera, scene_.window,
                               {300, 200}, look_, GetParam(), path, error,
                               &cancel))
      << error;
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)),
                          std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 10000u);
  const std::string end = GetParam() == PictureFormat::kSvg ? "</svg>" : "%%EOF";
  // Searching only the last 16 bytes proves the file was finished, with room for a line end after
  // the marker. Were the file shorter than that, the subtraction would wrap round and find would
  // return npos, failing the check.
  EXPECT_NE(bytes.find(end, bytes.size() - 16), std::string::npos);
}

TEST_P(VectorPictureFileTest, AFullDiskIsReportedByName) {
  // Linux's /dev/full opens normally but refuses written data with ENOSPC.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::string error;
  // The stream is closed only after this check, so the failure must be noticed inside the call,
  // not left for fclose to discover.
  EXPECT_FALSE(WriteModernVector(surface_, scene_.camera, scene_.window,
                                 {300, 200}, look_, GetParam(), full,
                                 "picture", error));
  std::fclose(full);
  // rfind from position 0 can match only at the start, so this tests the prefix, including the
  // name passed in.
  EXPECT_EQ(error.rfind("Cannot write picture: ", 0), 0u) << error;
  EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorPictureFileTest,
                         ::testing::Values(PictureFormat::kSvg,
                                           PictureFormat::kPdf),
                         [](const auto& row) {
                           // The returned text becomes the test name's suffix, as in
                           // ACancelledFileIsRemoved/Svg.
                           return row.param == PictureFormat::kSvg ? "Svg"
                                                                  : "Pdf";
                         });

}  // namespace
}  // namespace persplot
