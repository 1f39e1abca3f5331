// Writing the modern picture's vector files can be cancelled, as painting
// it can: the desktop program's Exit ends a large file half way.
#include "app/vector_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/modern_fields.h"
#include "tests/support/scratch_folder.h"

namespace persplot {
namespace {

class VectorPictureCancelTest : public testing::ScratchFolderTest,
                                public ::testing::WithParamInterface<VectorFormat> {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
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

TEST_P(VectorPictureCancelTest, ACancelledFileIsRemoved) {
  const std::string path = Path("cancelled");
  graph3d::CancelFlag cancel;
  cancel.Cancel();
  std::string error;
  EXPECT_THROW(SaveModernVector(surface_, scene_.camera, scene_.window,
                                {300, 200}, look_, GetParam(), path, error,
                                &cancel),
               graph3d::EvaluationCancelled);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(VectorPictureCancelTest, AFlagNotSetWritesTheWholeFile) {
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
  const std::string end = GetParam() == VectorFormat::kSvg ? "</svg>" : "%%EOF";
  EXPECT_NE(bytes.find(end, bytes.size() - 16), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorPictureCancelTest,
                         ::testing::Values(VectorFormat::kSvg,
                                           VectorFormat::kPdf),
                         [](const auto& row) {
                           return row.param == VectorFormat::kSvg ? "Svg"
                                                                  : "Pdf";
                         });

}  // namespace
}  // namespace persplot
