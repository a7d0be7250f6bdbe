// The glyph atlas stays within its pages while a text's size animates, and
// every text still shows the right glyphs after the atlas made room.
#include "UiFixture.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ui_test {
namespace {

/// Summed coverage of each glyph quad of a mesh, in order, read from the atlas pages.
std::vector<long> quadCoverage(const engine::ui::UiMesh& mesh) {
  std::vector<long> sums;
  for (const auto& run : mesh.runs) {
    auto* page = dynamic_cast<const Texture2D*>(run.texture.get());
    for (std::uint32_t k = 0; k + 6 <= run.indexCount; k += 6) {
      const auto& lo = mesh.vertices[mesh.indices[run.firstIndex + k]];
      const auto& hi = mesh.vertices[mesh.indices[run.firstIndex + k] + 2];
      long sum = 0;
      if (page) {
        int x0 = static_cast<int>(std::lround(lo.uv.x * page->width())), x1 = static_cast<int>(std::lround(hi.uv.x * page->width()));
        int y0 = static_cast<int>(std::lround(lo.uv.y * page->height())), y1 = static_cast<int>(std::lround(hi.uv.y * page->height()));
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) sum += page->pixels[(static_cast<std::size_t>(y) * page->width() + x) * 4 + 3];
      }
      sums.push_back(sum);
    }
  }
  return sums;
}

/// The same glyphs rasterised afresh into an atlas of their own.
std::vector<long> freshCoverage(std::string_view text, int px) {
  auto atlas = std::make_shared<TextureAtlas>(1024);
  auto font = Font::loadDefault(atlas);
  std::vector<long> sums;
  for (std::size_t i = 0; i < text.size();) {
    const Font::Glyph& g = font->glyph(decodeUtf8(text, i), px);
    if (!g.texture) continue;
    auto& page = static_cast<const Texture2D&>(*g.texture);
    int x0 = static_cast<int>(std::lround(g.uv.x * 1024)), y0 = static_cast<int>(std::lround(g.uv.y * 1024));
    long sum = 0;
    for (int y = y0; y < y0 + static_cast<int>(g.height); ++y)
      for (int x = x0; x < x0 + static_cast<int>(g.width); ++x) sum += page.pixels[(static_cast<std::size_t>(y) * 1024 + x) * 4 + 3];
    sums.push_back(sum);
  }
  return sums;
}

struct AnimatedText : UiFixture {
  engine::ui::Text* popping = nullptr;
  engine::ui::Text* label = nullptr;  // drawn every frame, never resized
  engine::ui::Text* hidden = nullptr; // off while the other one animates
  static constexpr std::string_view kPopping = "DRIFT x12 +12,345 Wangan";

  AnimatedText() : UiFixture(1600, 1200) {
    if (!ui.defaultFont()) return;
    GameObject& root = canvas(); // 800 x 600 units: two pixels a unit
    popping = &add(root, kPopping, {780, 200});
    label = &add(root, "Score 0123456789", {400, 60});
    label->rectTransform().setAnchoredPosition({0, -240});
    hidden = &add(root, "Best lap 1:23.45", {400, 60});
    hidden->rectTransform().setAnchoredPosition({0, 240});
    frame();
  }
  engine::ui::Text& add(GameObject& root, std::string_view s, Vec2 size) {
    GameObject& go = createElement(world, "Text", root.transform(), size);
    auto& t = go.addComponent<engine::ui::Text>();
    t.setText(s);
    t.setFontSize(40);
    t.setWrap(false);
    return t;
  }
};

TEST(GlyphAtlasTest, ATextAnimatedFrom40To80UnitsStaysWithinTheAtlasPages) {
  AnimatedText f;
  if (!f.popping) GTEST_SKIP() << "DejaVu Sans is not installed";
  std::vector<long> labelBefore = quadCoverage(f.label->mesh());
  ASSERT_FALSE(labelBefore.empty());
  f.hidden->gameObject().setActive(false);
  std::size_t most = 0;
  for (int i = 0; i < 600; ++i) {
    f.popping->setFontSize(40.0f + 40.0f * static_cast<float>(i % 120) / 119.0f); // five pops
    f.frame();
    most = std::max(most, f.ui.atlas().pageCount());
  }
  EXPECT_LE(most, Interface::kAtlasPageLimit);
  EXPECT_GT(f.ui.atlas().evictions(), 0u) << "the animation made the atlas clear old sizes";

  // Without room being made, the sizes it went through take far more.
  auto unbounded = std::make_shared<TextureAtlas>(1024);
  auto font = Font::loadDefault(unbounded);
  for (int px = 80; px <= 160; ++px)
    for (std::size_t i = 0; i < AnimatedText::kPopping.size();) font->glyph(decodeUtf8(AnimatedText::kPopping, i), px);
  EXPECT_GE(unbounded->pageCount(), Interface::kAtlasPageLimit + 2);

  // Every text shows its own glyphs: the one drawn throughout kept them, the
  // animated one has its last size's, and the hidden one finds its again.
  EXPECT_EQ(quadCoverage(f.label->mesh()), labelBefore);
  EXPECT_EQ(quadCoverage(f.popping->mesh()), freshCoverage(AnimatedText::kPopping, 160));
  f.hidden->gameObject().setActive(true);
  f.frame();
  EXPECT_EQ(quadCoverage(f.hidden->mesh()), freshCoverage("Best lap 1:23.45", 80));
}

TEST(GlyphAtlasTest, SpritesAreNeverCleared) {
  auto atlas = std::make_shared<TextureAtlas>(256, 1);
  std::vector<std::uint8_t> full(16 * 16, 255);
  AtlasRegion sprite = atlas->addAlpha(16, 16, full.data());
  auto font = Font::loadDefault(atlas);
  if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  // Many frames of new glyph sizes fill and clear the one page around the sprite.
  for (int px = 20; px < 120; ++px) {
    atlas->beginFrame();
    font->glyph('W', px);
    font->glyph('g', px);
  }
  EXPECT_EQ(atlas->pageCount(), 1u);
  EXPECT_GT(atlas->evictions(), 0u);
  auto& page = static_cast<const Texture2D&>(*sprite.texture);
  long sum = 0;
  for (int y = sprite.y; y < sprite.y + 16; ++y)
    for (int x = sprite.x; x < sprite.x + 16; ++x) sum += page.pixels[(static_cast<std::size_t>(y) * 256 + x) * 4 + 3];
  EXPECT_EQ(sum, 255L * 16 * 16);
}

} // namespace
} // namespace ui_test
