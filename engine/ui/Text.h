#pragma once
// Text in any font size, sharp at every window size: glyphs rasterise at the
// pixel size they are drawn at (font size times the canvas scale). UTF-8 in;
// every character the font covers shows. Lines wrap at spaces (or inside a
// word too long for a line) when wrapping is on, and align in the rectangle.
//
// Over a busy 3D picture a text reads with an outline (its glyphs grown by a
// few pixels, drawn under them) and a drop shadow (drawn under both). A text
// too long for its rectangle can run past it, end in an ellipsis, or shrink
// to fit (down to a smallest size, then end in an ellipsis if still too long).
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
  upperLeft, upperCenter, upperRight,
  middleLeft, middleCenter, middleRight,
  lowerLeft, lowerCenter, lowerRight,
};

/// What a text does when it does not fit its rectangle (wider than it on one
/// line, or taller than it when wrapping).
enum class TextOverflow {
  /// Runs past the rectangle.
  overflow,
  /// Cut where it meets the edge, with an ellipsis.
  ellipsis,
  /// Drawn smaller, down to the smallest font size; then as ellipsis.
  shrink,
};

class TextSettings {
  friend class Text;
  std::string text_;
  FontPtr font_;
  bool bold_ = false;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::upperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  TextOverflow overflow_ = TextOverflow::overflow;
  float minFontSize_ = 8.0f;
  Color outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth_ = 0.0f;
  Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 shadowOffset_{0.0f};
};

class Text : public WithSettings<Graphic, TextSettings> {
public:
  const std::string& text() const { return text_; }
  void setText(std::string_view t);
  /// Null: the interface's default font (bold or regular).
  const FontPtr& font() const { return font_; }
  void setFont(FontPtr f);
  bool bold() const { return bold_; }
  void setBold(bool b);
  /// Canvas units from one line's ascender to its descender, roughly.
  float fontSize() const { return fontSize_; }
  void setFontSize(float s);
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a);
  /// Wrap lines at the rectangle's width (else they run past it).
  bool wrap() const { return wrap_; }
  void setWrap(bool w);
  /// Multiplies the distance between baselines.
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s);

  TextOverflow overflow() const { return overflow_; }
  void setOverflow(TextOverflow o);
  /// Canvas units: the smallest size shrink goes down to.
  float minFontSize() const { return minFontSize_; }
  void setMinFontSize(float s);
  /// An outline `width` canvas units wide (0: none) in its own colour, which
  /// keeps its hue and takes only the text's alpha.
  void setOutline(const Color& c, float width);
  const Color& outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  /// A copy of the text (and its outline) moved by `offset` canvas units (x
  /// right, y up) in its own colour; (0, 0) or a clear colour: none.
  void setShadow(const Color& c, Vec2 offset);
  const Color& shadowColor() const { return shadowColor_; }
  Vec2 shadowOffset() const { return shadowOffset_; }

  /// Canvas units the text needs on one line per paragraph (no wrapping).
  float preferredWidth();
  /// Canvas units the text needs at the rectangle's width (wrapped if wrapping is on).
  float preferredHeight();
  /// As of the last build: the size drawn after shrinking (canvas units), and whether an ellipsis cut it.
  float fittedFontSize() const { return fittedFontSize_; }
  bool truncated() const { return truncated_; }

  bool snapsToPixels() const override { return true; }
  bool usesCachedPictures() const override { return !shelves_.empty(); }
  bool meshOutdated() const override;
  void meshDrawn() override;

protected:
  void populateMesh(UiMesh& mesh, const MeshContext& context) override;

private:
  struct Line {
    std::size_t begin = 0, end = 0; // bytes
    float width = 0;                // pixels
    bool ellipsis = false;          // an ellipsis follows end
  };
  Font* resolveFont() const;
  float currentPixelScale() const;
  void breakLines(Font& font, int px, bool wrap, float maxWidth, std::vector<Line>& out) const;
  /// Whether the lines at px fit the rectangle (pixels).
  bool fits(Font& font, int px, float maxWidth, float maxHeight);
  float blockHeight(Font& font, int px, std::size_t lines) const;
  /// Cuts the lines to the rectangle and ends the last one kept with an ellipsis.
  void truncate(Font& font, int px, float maxWidth, float maxHeight);
  struct Pass {
    int grow = 0;        // pixels the glyphs are grown by (the outline)
    Vec2 offset{0.0f};   // pixels (the shadow)
    std::uint32_t color = 0xFFFFFFFFu;
    bool ownColor = false;
  };
  void addGlyphs(UiMesh& mesh, Font& font, int px, const Pass& pass, float inv, float firstBaseline, float lineStep);
  void useShelf(Font& font, int shelf);
  void shapeChanged();

  // Scratch and the last build's figures.
  std::vector<Line> lines_;
  struct ShelfUse {
    int shelf;
    std::uint32_t generation;
  };
  std::vector<ShelfUse> shelves_; // the atlas shelves the mesh's glyphs sit on
  float fittedFontSize_ = 0.0f;
  bool truncated_ = false;
};

} // namespace engine::ui
