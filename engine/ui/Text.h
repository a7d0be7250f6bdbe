#pragma once
// Text in any font size, sharp at every window size: glyphs rasterise at the
// pixel size they are drawn at (font size times the canvas scale). UTF-8 in;
// every character the font covers shows. Lines wrap at spaces (or inside a
// word too long for a line) when wrapping is on, and align in the rectangle.
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
  upperLeft, upperCenter, upperRight,
  middleLeft, middleCenter, middleRight,
  lowerLeft, lowerCenter, lowerRight,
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

  /// Canvas units the text needs on one line per paragraph (no wrapping).
  float preferredWidth();
  /// Canvas units the text needs at the rectangle's width (wrapped if wrapping is on).
  float preferredHeight();

  bool snapsToPixels() const override { return true; }

protected:
  void populateMesh(UiMesh& mesh, const MeshContext& context) override;

private:
  struct Line {
    std::size_t begin = 0, end = 0; // bytes
    float width = 0;                // pixels
  };
  Font* resolveFont() const;
  float currentPixelScale() const;
  void breakLines(Font& font, int px, bool wrap, float maxWidth, std::vector<Line>& out) const;
  void shapeChanged();

  std::vector<Line> lines_; // scratch
};

} // namespace engine::ui
