#pragma once
// TrueType fonts through stb_truetype: glyphs are rasterised on demand at the
// pixel size they are drawn at (so text is sharp at every window size) into a
// shared texture atlas, where they are cached pictures: an atlas at its page
// limit may clear those not drawn lately, and the font forgets them (a later
// use rasterises them again). Measuring needs no pictures. UTF-8 in;
// characters the font lacks draw as its missing-glyph box. The interface's
// text and the development readouts both draw with it.
#include "engine/render/ScreenDrawList.h"
#include "engine/render/TextureAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Next code point of a UTF-8 text from byte i (which it advances); malformed
/// bytes read as U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& i);
/// Byte length of the text without its last code point.
std::size_t dropLastCodePoint(std::string_view text);

class Font : private AtlasClient {
public:
  struct Glyph {
    float advance = 0;           // pixels
    float left = 0, bottom = 0;  // pixels from the pen on the baseline to the bitmap's bottom-left, y up
    float width = 0, height = 0; // pixels
    TexturePtr texture;          // null: nothing to draw (a space)
    ScreenRect uv;
    int shelf = -1;              // where it sits in the atlas, for TextureAtlas::touch
  };
  /// Outline widths a glyph can be grown by, in pixels.
  static constexpr int kMaxOutline = 16;
  /// Null (with a logged reason) when the file is missing or no font.
  static std::shared_ptr<Font> load(const std::string& path, std::shared_ptr<TextureAtlas> atlas);
  /// DejaVu Sans (bold: DejaVu Sans Bold) from the system's fonts, or null.
  static std::shared_ptr<Font> loadDefault(std::shared_ptr<TextureAtlas> atlas, bool bold = false);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Pixel sizes are whole numbers in [1, 512].
  static int clampPixelSize(float size);
  /// The glyph's picture, grown by `outline` pixels ([0, kMaxOutline]) all round when
  /// above 0 (the shape an outline is drawn with). Valid until the next call.
  const Glyph& glyph(char32_t cp, int pixelSize, int outline = 0);
  /// Pixels the pen moves past the character, without rasterising it.
  float advance(char32_t cp, int pixelSize);
  /// Pixels to add between two neighbours (negative: closer).
  float kerning(char32_t left, char32_t right, int pixelSize);
  bool covers(char32_t cp) const;
  float ascent(int pixelSize) const;
  float descent(int pixelSize) const; // negative: below the baseline
  float lineHeight(int pixelSize) const;

  /// Width in pixels of one line.
  float measure(std::string_view utf8, int pixelSize);
  /// One line with its baseline starting at `baseline` (pixels, origin bottom-left).
  void draw(ScreenDrawList& list, std::string_view utf8, Vec2 baseline, int pixelSize, const Color& c);
  TextureAtlas& atlas() { return *atlas_; }

private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<TextureAtlas> atlas_;
  void evicted(std::uint64_t key) override;
  int glyphIndex(char32_t cp);
  /// scratch_ (w x h coverage) grown by r pixels all round into grown_.
  void grow(int w, int h, int r);

  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<char32_t, std::pair<int, int>> metrics_; // glyph index, advance in font units
  std::unordered_map<std::uint64_t, int> kerning_; // font units
  std::vector<std::uint8_t> scratch_, grown_;
  std::vector<float> field_, line_, z_; // scratch of grow()
  std::vector<int> v_;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace engine
