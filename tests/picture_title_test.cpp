// The title's layout: its strip, and a text too wide cut between
// characters with "…" to fit.
#include <gtest/gtest.h>

#include <string>

#include "app/modern/picture_title.h"
#include "app/picture/measuring_canvas.h"

namespace persplot {
namespace {

// Whether `text` ends in a whole UTF-8 character.
bool EndsWhole(const std::string& text) {
  std::size_t k = text.size();
  int continuing = 0;
  while (k > 0 && (static_cast<unsigned char>(text[k - 1]) & 0xc0) == 0x80) {
    --k;
    ++continuing;
  }
  if (k == 0) return continuing == 0;
  const auto lead = static_cast<unsigned char>(text[k - 1]);
  const int needed = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
  return needed == continuing;
}

TEST(PictureTitleTest, FitsAcrossCutBetweenCharacters) {
  const MeasuringCanvas measure;
  const std::string ellipsis = "…";
  for (const std::string& text :
       {std::string("Höhe ζ über dem Gebiet, gemessen in Metern"),
        std::string(60, 'W'), std::string("ζζζζζζζζζζζζζζζζζζζζζζζζζζζζζζ")}) {
    SCOPED_TRACE(text);
    const std::optional<TitleLayout> title =
        LayOutTitle(text, 200, 300, 13, measure);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->fontSize, 16);
    const double width = measure.MeasureText(title->text, 16).width;
    EXPECT_LE(width, 200 - 16);  // half a size free at either side
    EXPECT_GT(width, 100);       // not cut more than it needs
    ASSERT_GT(title->text.size(), ellipsis.size());
    EXPECT_EQ(title->text.substr(title->text.size() - ellipsis.size()),
              ellipsis);
    const std::string kept =
        title->text.substr(0, title->text.size() - ellipsis.size());
    EXPECT_EQ(text.substr(0, kept.size()), kept);
    EXPECT_TRUE(EndsWhole(kept));
    EXPECT_DOUBLE_EQ(title->centre.u, 100);
    EXPECT_GT(title->bottom, title->centre.v + 8);
  }
  // What fits stays whole.
  const std::optional<TitleLayout> whole = LayOutTitle("Höhe", 200, 300, 13, measure);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->text, "Höhe");
}

TEST(PictureTitleTest, NoneWhenEmptyOrThePictureTooLow) {
  const MeasuringCanvas measure;
  EXPECT_FALSE(LayOutTitle("", 400, 400, 13, measure));
  const std::optional<TitleLayout> title = LayOutTitle("t", 400, 400, 13, measure);
  ASSERT_TRUE(title);
  EXPECT_TRUE(LayOutTitle("t", 400, 3 * title->bottom, 13, measure));
  EXPECT_FALSE(LayOutTitle("t", 400, 3 * title->bottom - 1, 13, measure));
}

}  // namespace
}  // namespace persplot
