#pragma once
// A tiny text drawer for development readouts: one TrueType font baked at one
// pixel size into an atlas, Latin-1 characters, drawn into a ScreenDrawList.
#include "engine/render/ScreenDrawList.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextDrawer {
public:
  /// Null when the font file is missing or unreadable; callers carry on without text.
  static std::unique_ptr<TextDrawer> load(const std::string& fontPath, float pixelHeight);
  /// DejaVu Sans from the system's fonts, or null.
  static std::unique_ptr<TextDrawer> loadDefault(float pixelHeight);

  float pixelHeight() const { return pixelHeight_; }
  /// Pixels from one baseline to the next.
  float lineHeight() const { return lineHeight_; }
  float ascent() const { return ascent_; }
  float measure(std::string_view utf8) const;
  /// Draws one line with its baseline starting at `baseline` (pixels, origin bottom-left).
  void draw(ScreenDrawList& list, std::string_view utf8, Vec2 baseline, const Color& c) const;
  const TexturePtr& atlas() const { return atlas_; }

private:
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // atlas pixels, rows top-down
    float xoff = 0, yoff = 0, advance = 0;
  };
  static constexpr int kFirst = 32;
  static constexpr int kCount = 224; // through 255
  const Glyph& glyph(unsigned code) const;

  float pixelHeight_ = 0, lineHeight_ = 0, ascent_ = 0;
  int atlasSize_ = 0;
  std::array<Glyph, kCount> glyphs_{};
  TexturePtr atlas_;
};

} // namespace engine
