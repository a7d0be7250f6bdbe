// Text: measurement, wrapping and the characters the font covers.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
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

// A font file is read whole; what is not a font (or not there) shows no text and says why.
TEST(TextTest, FontFilesThatAreNotFontsAreRefused) {
  testing_support::TempFolder folder;
  const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::ifstream(regular)) GTEST_SKIP() << "DejaVu Sans is not installed";
  {
    std::ofstream(folder / "empty.ttf");
    std::ofstream(folder / "text.ttf") << "not a font at all";
    std::ifstream whole(regular, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(folder / "header.ttf", std::ios::binary) << bytes.substr(0, 8);
    std::ofstream(folder / "half.ttf", std::ios::binary) << bytes.substr(0, bytes.size() / 2); // tables past its end
  }
  struct Case {
    std::string path;
    const char* message; // empty: it loads
  } cases[] = {
      {regular, ""},
      {(folder / "missing.ttf").string(), "no font at"},
      {(folder / "empty.ttf").string(), "is not a TrueType font"},
      {(folder / "text.ttf").string(), "is not a TrueType font"},
      {(folder / "header.ttf").string(), "is not a TrueType font"},
      {(folder / "half.ttf").string(), "is not a TrueType font"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    auto font = engine::Font::load(c.path, nullptr);
    EXPECT_EQ(font != nullptr, std::string(c.message).empty()) << c.path;
    if (*c.message) {
      EXPECT_TRUE(log.contains(c.message, engine::LogLevel::error)) << c.path;
    }
    if (font) {
      EXPECT_GT(font->lineHeight(20), 15.0f);
    }
  }
}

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

TEST(TextTest, AnOutlineAndAShadowDrawUnderTheLettersInTheirOwnColours) {
  TextFixture f;
  if (!f.text) GTEST_SKIP() << "DejaVu Sans is not installed";
  f.text->setText("A");
  f.text->setColor(Color(1.0f, 0.8f, 0.0f, 0.5f)); // half-transparent yellow letters
  f.text->setOutline(Color(0, 0, 0, 1), 2.0f);
  f.text->setShadow(Color(0, 0, 1, 0.5f), Vec2(3.0f, -4.0f));
  ScreenDrawList list;
  f.ui.drawScreen(list, 800, 600);
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 12u) << "shadow, outline, letter: one quad each";
  auto corner = [&](int quad, int k) { return v[static_cast<std::size_t>(quad * 4 + k)].position; };
  // In order of drawing: the shadow (the outline's shape, moved), the outline, the letter.
  EXPECT_EQ(corner(0, 0) - corner(1, 0), Vec2(3.0f, -4.0f));
  EXPECT_EQ(corner(1, 2) - corner(1, 0), corner(2, 2) - corner(2, 0) + Vec2(4.0f)) << "grown 2 units all round";
  // Their own hues, with the text's alpha; the letter in the text's colour.
  EXPECT_EQ(v[0].color, color::pack(Color(0, 0, 1, 0.25f)));
  EXPECT_EQ(v[4].color, color::pack(Color(0, 0, 0, 0.5f)));
  EXPECT_EQ(v[8].color, color::pack(Color(1.0f, 0.8f, 0.0f, 0.5f)));
}

TEST(TextTest, ALongNameEndsInAnEllipsisOrShrinksToFit) {
  TextFixture f;
  if (!f.text) GTEST_SKIP() << "DejaVu Sans is not installed";
  const char* name = "Toyota Sprinter Trueno AE86 GT-Apex"; // far wider than 200 units at 20
  struct Case {
    TextOverflow overflow;
    float minSize;
    bool wrap;
    float height;  // of the rectangle
    bool truncated;
    bool smaller;  // drawn below its size
  } cases[] = {
      {TextOverflow::overflow, 8, false, 100, false, false},
      {TextOverflow::ellipsis, 8, false, 100, true, false},
      {TextOverflow::shrink, 8, false, 100, false, true},
      {TextOverflow::shrink, 18, false, 100, true, true}, // cannot shrink enough: also cut
      {TextOverflow::ellipsis, 8, true, 30, true, false}, // wrapped: the lines past the height go
  };
  for (const Case& c : cases) {
    f.text->setText(name);
    f.text->setOverflow(c.overflow);
    f.text->setMinFontSize(c.minSize);
    f.text->setWrap(c.wrap);
    f.text->rectTransform().setSizeDelta({200, c.height});
    f.frame();
    SCOPED_TRACE(static_cast<int>(c.overflow) * 100 + static_cast<int>(c.minSize) + (c.wrap ? 1000 : 0));
    EXPECT_EQ(f.text->truncated(), c.truncated);
    EXPECT_EQ(f.text->fittedFontSize() < 20.0f, c.smaller);
    if (c.smaller) {
      EXPECT_GE(f.text->fittedFontSize(), c.minSize);
    }
    float right = -1e9f, bottom = 1e9f;
    for (const auto& vert : f.text->mesh().vertices) {
      right = std::max(right, vert.position.x);
      bottom = std::min(bottom, vert.position.y);
    }
    if (c.overflow == TextOverflow::overflow) {
      EXPECT_GT(right, 100.0f + 50.0f) << "runs past the rectangle";
    } else {
      EXPECT_LE(right, 100.5f) << "stays within its 200 units, centred on 0";
    }
    if (c.wrap) {
      EXPECT_GE(bottom, -15.5f) << "no line below the rectangle";
    }
  }
}

} // namespace
} // namespace ui_test

