/*
 * Loads a TrueType font, measures text and draws it as textured quads from an atlas. Text is
 * decoded one code point at a time; glyph() rasterises a shape on first use, optionally thickens
 * it with grow(), stores it in the atlas and caches the result by code point, outline and size.
 * Advances and kerning are cached in font units and scaled on each request, so they serve all
 * sizes. The atlas can be shared between fonts, and evicted() removes a glyph from the cache here.
 * Lookups fill caches and scratch buffers without locking, so a font must not be used by two
 * threads at once.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char32_t kReplacement = 0xFFFD;
} // namespace

// Reads one code point at s[i] and moves i past it; i must be below s.size(). After a broken
// sequence i rests on the byte that did not fit, which the next call reads afresh.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return kReplacement;
  // Keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
  char32_t cp = b & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp > 0x10FFFF ? kReplacement : cp;
}

// Gives the byte length left without the last character. For "a" followed by C3 A9, n goes from 3
// to 2, steps back over the continuation byte A9 and stops at the lead byte, giving 1.
std::size_t dropLastCodePoint(std::string_view s) {
  std::size_t n = s.size();
  if (n == 0) return 0;
  --n;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

namespace {
// Does no bounds check; tablesFit tests the size before each read.
std::uint32_t bigEndian(const std::vector<unsigned char>& d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
  return v;
}

/// Whether the table directory at `offset`, and every table it lists, lies within the
/// file: the font reader trusts them, and a cut file would send it past the end.
bool tablesFit(const std::vector<unsigned char>& d, std::size_t offset) {
  if (offset + 12 > d.size()) return false;
  const std::size_t tables = bigEndian(d, offset + 4, 2);
  if (offset + 12 + tables * 16 > d.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = offset + 12 + i * 16;
    // 64 bits wide, because the sum of two 32-bit values from the file could wrap round and seem
    // to fit.
    const std::uint64_t start = bigEndian(d, entry + 8, 4), length = bigEndian(d, entry + 12, 4);
    if (start + length > d.size()) return false;
  }
  return true;
}
} // namespace

/// Pairs of code points below this have their kerning in a table made at load,
/// so text of Latin letters, digits and signs looks kerning up without allocating.
constexpr char32_t kKernTableSize = 256;
constexpr std::int16_t kKernUnknown = INT16_MIN;

struct Font::Impl {
  /// Font units by left * kKernTableSize + right, kKernUnknown until first asked.
  std::vector<std::int16_t> latinKerning;
  // The font reader keeps a pointer into these bytes, so they must stay unchanged for as long as
  // info is used.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, gap = 0; // font units
};

Font::~Font() {
  // The atlas was given this font as the owner of its glyphs and may outlive it, so it must drop
  // that reference first.
  if (atlas_) atlas_->forget(*this);
}

std::shared_ptr<Font> Font::load(const std::string& path, std::shared_ptr<TextureAtlas> atlas) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    log::error("ui: no font at '" + path + "'; text will not show");
    return nullptr;
  }
  // In one read: a character at a time took milliseconds for a font file.
  auto impl = std::make_unique<Impl>();
  const std::streamoff size = in.tellg();
  if (size > 0) {
    impl->ttf.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl->ttf.data()), size)) impl->ttf.clear();
  }
  // An empty file or a failed read also ends up here with -1. The checks below run in order: the
  // table directory is verified before stbtt_InitFont follows it.
  int offset = impl->ttf.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl->ttf.data(), 0);
  if (offset < 0 || !tablesFit(impl->ttf, static_cast<std::size_t>(offset)) ||
      !stbtt_InitFont(&impl->info, impl->ttf.data(), offset)) {
    log::error("ui: '" + path + "' is not a TrueType font; text will not show");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->gap);
  impl->latinKerning.assign(static_cast<std::size_t>(kKernTableSize) * kKernTableSize, kKernUnknown);
  auto f = std::shared_ptr<Font>(new Font());
  f->impl_ = std::move(impl);
  f->atlas_ = atlas ? std::move(atlas) : std::make_shared<TextureAtlas>();
  return f;
}

std::shared_ptr<Font> Font::loadDefault(std::shared_ptr<TextureAtlas> atlas, bool bold) {
  return load(bold ? kBold : kRegular, std::move(atlas));
}

int Font::clampPixelSize(float size) {
  // Written as a negation so that NaN, which fails every comparison, gives 1 too.
  if (!(size > 0.0f)) return 1;
  // Clamped before rounding: a size past what a long holds (or infinite) has no rounding.
  return static_cast<int>(std::clamp(std::lround(std::min(size, 512.0f)), 1L, 512L));
}

float Font::ascent(int px) const {
  return static_cast<float>(impl_->ascent) * stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
}
float Font::descent(int px) const {
  return static_cast<float>(impl_->descent) * stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
}
float Font::lineHeight(int px) const {
  // Descent is negative below the baseline, so subtracting it adds to the height.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->gap) *
         stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
}

bool Font::covers(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

int Font::glyphIndex(char32_t cp) {
  auto it = metrics_.find(cp);
  if (it == metrics_.end()) {
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)); // 0: the missing-glyph box
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
    it = metrics_.emplace(cp, std::pair{index, advance}).first;
  }
  return it->second.first;
}

float Font::advance(char32_t cp, int px) {
  // Called for its side effect: it puts the code point into metrics_, so the find below cannot
  // miss.
  glyphIndex(cp);
  return static_cast<float>(metrics_.find(cp)->second.second) *
         stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(std::clamp(px, 1, 512)));
}

// Ends the life of any reference glyph() returned for this key; the next request rasterises the
// shape again.
void Font::evicted(std::uint64_t key) { glyphs_.erase(key); }

namespace {
constexpr float kFar = 1e20f; // "no inside texel yet"; finite, so no infinity meets a subtraction

/// Squared distances along one line (Felzenszwalb and Huttenlocher's lower envelope of parabolas).
void distance1d(const float* f, int n, int stride, float* d, int* v, float* z) {
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  // First pass: v lists the parabolas on the lower envelope and z[k] is where v[k] takes over. A
  // new parabola removes those it hides. For f = 0, far, far, 0 the envelope ends as v = 0, 3 with
  // the change at 9 / 6 = 1.5.
  for (int q = 1; q < n; ++q) {
    auto meet = [&](int p) {
      return ((f[q * stride] + static_cast<float>(q * q)) - (f[p * stride] + static_cast<float>(p * p))) /
             static_cast<float>(2 * q - 2 * p);
    };
    float s = meet(v[k]);
    while (k > 0 && s <= z[k]) s = meet(v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  // Second pass reads the envelope off from left to right; the example gives 0, 1, 1, 0. It still
  // reads f, so d must not overlap it.
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k] * stride];
  }
}
} // namespace

void Font::grow(int w, int h, int r) {
  // The glyph's shape grown by r pixels all round: each texel's distance to the
  // nearest texel inside the glyph, its edge half a pixel before that texel's
  // centre, makes the coverage fall from full at r to none a pixel further.
  int ow = w + 2 * r, oh = h + 2 * r;
  int inside = 1;
  for (std::uint8_t c : scratch_) inside = std::max(inside, static_cast<int>(c));
  // Half the strongest coverage, at most 128: a peak of 255 gives 128, one of 40 gives 20. It
  // never drops below 1, so blank texels stay outside.
  inside = std::min(128, (inside + 1) / 2); // a faint glyph (a dot at a small size) still has an inside
  field_.assign(static_cast<std::size_t>(ow) * oh, kFar);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (scratch_[static_cast<std::size_t>(y) * w + x] >= inside) field_[static_cast<std::size_t>(y + r) * ow + x + r] = 0.0f;
  // Both passes share these buffers, so they fit the longer side; z_ needs one more for the
  // closing boundary.
  int n = std::max(ow, oh);
  line_.resize(static_cast<std::size_t>(n));
  z_.resize(static_cast<std::size_t>(n) + 1);
  v_.resize(static_cast<std::size_t>(n));
  // Columns first, then rows over their results: squared distances add across the axes, so two
  // line passes give the true distance in the plane.
  for (int x = 0; x < ow; ++x) {
    distance1d(&field_[static_cast<std::size_t>(x)], oh, ow, line_.data(), v_.data(), z_.data());
    for (int y = 0; y < oh; ++y) field_[static_cast<std::size_t>(y) * ow + x] = line_[static_cast<std::size_t>(y)];
  }
  for (int y = 0; y < oh; ++y) {
    float* row = &field_[static_cast<std::size_t>(y) * ow];
    distance1d(row, ow, 1, line_.data(), v_.data(), z_.data());
    std::copy(line_.begin(), line_.begin() + ow, row);
  }
  grown_.assign(static_cast<std::size_t>(ow) * oh, 0);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      float d = std::sqrt(field_[static_cast<std::size_t>(y) * ow + x]);
      // With r = 2, a distance of 2 gives 255, the square root of 5 gives 195, and 3 gives 0.
      float a = std::clamp(static_cast<float>(r) + 1.0f - d, 0.0f, 1.0f) * 255.0f;
      int sx = x - r, sy = y - r;
      // The original coverage is a lower bound, so growing never makes a texel fainter.
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) a = std::max(a, static_cast<float>(scratch_[static_cast<std::size_t>(sy) * w + sx]));
      grown_[static_cast<std::size_t>(y) * ow + x] = static_cast<std::uint8_t>(std::lround(a));
    }
}

// The returned reference holds only until the entry is evicted, so use it before asking for
// another glyph.
const Font::Glyph& Font::glyph(char32_t cp, int px, int outline) {
  px = std::clamp(px, 1, 512);
  outline = std::clamp(outline, 0, kMaxOutline);
  // Size takes bits 0 to 9, outline bits 10 to 15 and the code point the rest: 'A' at 16 pixels
  // with outline 2 is 0x410810. Clamping comes first, so no field spills into the next and
  // out-of-range sizes share an entry.
  std::uint64_t key = (static_cast<std::uint64_t>(cp) << 16) | (static_cast<std::uint64_t>(outline) << 10) |
                      static_cast<std::uint64_t>(px);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) {
    // A hit never reaches addCachedAlpha, so this is how the atlas learns that the shelf is still
    // in use.
    atlas_->touch(it->second.shelf);
    return it->second;
  }

  Glyph g;
  const stbtt_fontinfo& info = impl_->info;
  int index = glyphIndex(cp);
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
  g.advance = advance(cp, px);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  // Glyphs without ink, such as the space, get no texture but are cached all the same for their
  // advance.
  if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&info, index)) {
    scratch_.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&info, scratch_.data(), w, h, w, scale, scale, index);
    const std::vector<std::uint8_t>* bitmap = &scratch_;
    if (outline > 0) {
      grow(w, h, outline);
      bitmap = &grown_;
      w += 2 * outline;
      h += 2 * outline;
      x0 -= outline;
      // y runs down here, so adding lowers the bottom edge: a y1 of 3 with outline 2 becomes 5,
      // and bottom is -5.
      y1 += outline;
    }
    AtlasRegion r = atlas_->addCachedAlpha(w, h, bitmap->data(), *this, key);
    if (r.texture) {
      g.texture = r.texture;
      g.uv = r.uv;
      g.shelf = r.shelf;
      g.left = static_cast<float>(x0);
      g.bottom = static_cast<float>(-y1); // stb's boxes run y down from the baseline
      g.width = static_cast<float>(w);
      g.height = static_cast<float>(h);
    }
  }
  // Inserted only after the atlas call, so an eviction during that call changes glyphs_ while no
  // reference or iterator into it is in use.
  return glyphs_.emplace(key, g).first->second;
}

float Font::kerning(char32_t a, char32_t b, int px) {
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(px));
  if (a < kKernTableSize && b < kKernTableSize) {
    // A row for each left character: 'A' then 'V' is 65 * 256 + 86 = 16726.
    std::int16_t& units = impl_->latinKerning[a * kKernTableSize + b];
    if (units == kKernUnknown) {
      const int found = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b));
      // The lower limit is one above INT16_MIN, as a real value equal to kKernUnknown would be
      // looked up every time.
      units = static_cast<std::int16_t>(std::clamp(found, INT16_MIN + 1, static_cast<int>(INT16_MAX)));
    }
    return static_cast<float>(units) * scale;
  }
  std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint64_t>(b);
  auto it = kerning_.find(key);
  int units = 0;
  if (it != kerning_.end()) {
    units = it->second;
  } else {
    units = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b));
    kerning_.emplace(key, units);
  }
  return static_cast<float>(units) * scale;
}

// Adds up the same kerning and advances as draw(), but rasterises nothing and leaves the width
// unrounded.
float Font::measure(std::string_view s, int px) {
  float w = 0;
  char32_t prev = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = decodeUtf8(s, i);
    if (prev) w += kerning(prev, cp, px);
    w += advance(cp, px);
    prev = cp;
  }
  return w;
}

void Font::draw(ScreenDrawList& list, std::string_view s, Vec2 baseline, int px, const Color& c) {
  float x = std::round(baseline.x), y = std::round(baseline.y);
  char32_t prev = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = decodeUtf8(s, i);
    if (prev) x += kerning(prev, cp, px);
    const Glyph& g = glyph(cp, px);
    // Only the quad's position is rounded. The pen x keeps its fraction, so rounding errors do not
    // build up along the line.
    if (g.texture) list.addQuad({std::round(x + g.left), y + g.bottom, g.width, g.height}, c, g.texture, g.uv);
    x += g.advance;
    prev = cp;
  }
}

} // namespace engine
