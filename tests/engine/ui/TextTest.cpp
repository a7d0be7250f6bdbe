// Text: measurement, wrapping and the characters the font covers.
#include "UiFixture.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace ui_test {
namespace {

struct TextFixture : UiFixture {
  engine::ui::Text* text = nullptr;
  TextFixture() {
    if (!ui.defaultFont()) return;
    GameObject& root = canvas();
    GameObject& go = createElement(world, "Label", root.transform(), {200, 100});
    text = &go.addComponent<engine::ui::Text>();
    text->setFontSize(20);
    frame();
  }
};

TEST(TextTest, PreferredWidthGrowsWithTheText) {
  TextFixture f;
  if (!f.text) GTEST_SKIP() << "DejaVu Sans is not installed";
  f.text->setText("Drift");
  float w1 = f.text->preferredWidth();
  f.text->setText("Drift harder");
  float w2 = f.text->preferredWidth();
  EXPECT_GT(w1, 20.0f);
  EXPECT_GT(w2, w1 + 40.0f);
  // Lines break on new lines; the widest sets the width.
  f.text->setText("Drift\nDrift harder");
  EXPECT_NEAR(f.text->preferredWidth(), w2, 0.01f);
  // A bigger font needs more room.
  f.text->setFontSize(40);
  EXPECT_NEAR(f.text->preferredWidth(), 2 * w2, w2 * 0.1f);
}

TEST(TextTest, WrapsAtTheRectangleWidth) {
  TextFixture f;
  if (!f.text) GTEST_SKIP() << "DejaVu Sans is not installed";
  f.text->setText("one");
  float oneLine = f.text->preferredHeight();
  f.text->setText("a long line of words that cannot fit in two hundred units");
  EXPECT_GT(f.text->preferredHeight(), oneLine * 2.5f);
  f.text->setWrap(false);
  EXPECT_NEAR(f.text->preferredHeight(), oneLine, 0.01f);
  // A single word longer than a line still breaks.
  f.text->setWrap(true);
  f.text->setText("Supercalifragilisticexpialidociously");
  EXPECT_GT(f.text->preferredHeight(), oneLine * 1.5f);
}

TEST(TextTest, DrawsEveryCharacterTheFontCovers) {
  TextFixture f;
  if (!f.text) GTEST_SKIP() << "DejaVu Sans is not installed";
  Font& font = *f.ui.defaultFont();
  for (char32_t cp : {U'A', U'é', U'Ж', U'Ω', U'€', U'→', U'✓'}) EXPECT_TRUE(font.covers(cp)) << static_cast<unsigned>(cp);
  EXPECT_FALSE(font.covers(U'\U0001F680'));
  f.text->setText("Ж€→✓");
  f.frame();
  EXPECT_EQ(f.text->mesh().vertices.size(), 16u) << "four glyphs, four corners each";
  // A character it lacks draws its missing-glyph box rather than nothing or a crash.
  f.text->setText("\U0001F680");
  f.frame();
  EXPECT_EQ(f.text->mesh().vertices.size(), 4u);
}

TEST(TextTest, AResizedWindowRasterisesTheGlyphsAgainAtItsPixelSize) {
  TextFixture f;
  if (!f.text) GTEST_SKIP() << "DejaVu Sans is not installed";
  f.text->setText("W");
  auto glyphTexels = [&f](int width, int height) {
    ScreenDrawList list;
    f.ui.drawScreen(list, width, height);
    const auto& v = f.text->mesh().vertices;
    return v.empty() ? 0.0f : (v[1].uv.x - v[0].uv.x) * static_cast<float>(f.ui.atlas().pageSize());
  };
  float small = glyphTexels(800, 600);
  ASSERT_GT(small, 5.0f);
  // Twice the reference width: two pixels a canvas unit, so twice the texels, not a stretched copy.
  EXPECT_NEAR(glyphTexels(1600, 1200), 2.0f * small, 2.0f);
  EXPECT_NEAR(glyphTexels(800, 600), small, 0.5f);
}

TEST(TextTest, PixelSizesAreWholeNumbersFromOneTo512) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float size;
    int px;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 1}, // no size at all
      {-3.0f, 1},
      {0.2f, 1},     // rounds to nothing: still one pixel
      {13.6f, 14},
      {600.0f, 512},
      {1e30f, 512},  // beyond what rounding to a long can hold
      {kInf, 512},
  };
  for (const Case& c : cases) EXPECT_EQ(Font::clampPixelSize(c.size), c.px) << c.size;
}

} // namespace
} // namespace ui_test
