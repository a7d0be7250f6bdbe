/*
 * Bakes a range of characters from a font into one white texture with coverage as alpha, then
 * draws text as one quad per visible glyph. Loading does the costly work once and yields either a
 * complete drawer or null. Measuring and drawing both decode UTF-8 and look up glyphs the same
 * way, so the measured width equals the distance the pen travels.
 */
#include "engine/render/TextDrawer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Next code point of a UTF-8 text; malformed bytes read as '?'.
unsigned nextCodePoint(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, so 0xC3 & 0x1F = 3, and
  // the loop gives (3 << 6) | 0x29 = 233.
  unsigned cp = b & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

} // namespace

std::unique_ptr<TextDrawer> TextDrawer::load(const std::string& fontPath, float pixelHeight) {
  std::ifstream in(fontPath, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The font info keeps pointing into ttf, so that buffer must outlive the last stbtt call that
  // uses info.
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return nullptr;
  pixelHeight = std::max(4.0f, std::min(pixelHeight, 128.0f));

  auto t = std::unique_ptr<TextDrawer>(new TextDrawer());
  std::vector<stbtt_bakedchar> baked(kCount);
  std::vector<unsigned char> bitmap;
  int size = 128;
  // A positive result means all the glyphs fitted. Otherwise the side doubles and baking restarts
  // on a cleared bitmap, up to 2048.
  for (;; size *= 2) {
    bitmap.assign(static_cast<std::size_t>(size) * size, 0);
    int r = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, bitmap.data(), size, size, kFirst, kCount, baked.data());
    if (r > 0 || size >= 2048) break;
  }
  t->pixelHeight_ = pixelHeight;
  t->atlasSize_ = size;
  float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  t->ascent_ = static_cast<float>(ascent) * scale;
  // Descent is normally negative in font units, so subtracting it adds the depth below the
  // baseline.
  t->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  for (int i = 0; i < kCount; ++i) {
    const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
    t->glyphs_[static_cast<std::size_t>(i)] = {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                                                   static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance};
  }
  // White with coverage as alpha; texture rows run bottom-up, the baked ones top-down.
  auto tex = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned a = bitmap[static_cast<std::size_t>(y) * size + x];
      tex->setPixel(x, size - 1 - y, 0x00FFFFFFu | (a << 24));
    }
  tex->apply();
  t->atlas_ = tex;
  return t;
}

std::unique_ptr<TextDrawer> TextDrawer::loadDefault(float pixelHeight) { return load(kDefaultFont, pixelHeight); }

// Codes outside 32 to 255 show as '?', including control characters such as a newline.
const TextDrawer::Glyph& TextDrawer::glyph(unsigned code) const {
  if (code < kFirst || code >= kFirst + kCount) code = '?';
  return glyphs_[code - kFirst];
}

float TextDrawer::measure(std::string_view s) const {
  float w = 0;
  for (std::size_t i = 0; i < s.size();) w += glyph(nextCodePoint(s, i)).advance;
  return w;
}

void TextDrawer::draw(ScreenDrawList& list, std::string_view s, Vec2 baseline, const Color& c) const {
  float x = std::round(baseline.x), y = std::round(baseline.y);
  float inv = 1.0f / static_cast<float>(atlasSize_);
  for (std::size_t i = 0; i < s.size();) {
    const Glyph& g = glyph(nextCodePoint(s, i));
    float w = g.x1 - g.x0, h = g.y1 - g.y0;
    if (w > 0 && h > 0) {
      // The glyph's top edge sits yoff below the baseline (negative: above).
      ScreenRect r{x + g.xoff, y - g.yoff - h, w, h};
      // y1 is the glyph's lower edge counted from the top, hence the flip: y1 = 32 in a 128 atlas
      // gives v = 0.75.
      ScreenRect uv{g.x0 * inv, 1.0f - g.y1 * inv, w * inv, h * inv};
      list.addQuad(r, c, atlas_, uv);
    }
    x += g.advance;
  }
}

} // namespace engine
