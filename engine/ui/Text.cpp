/*
 * Breaks UTF-8 text into lines and turns them into textured glyph quads. Setters that change the
 * text's measurements go through shapeChanged, which marks the mesh dirty and tells the interface.
 * The preferred sizes and populateMesh each run breakLines afresh into the shared scratch list
 * lines_, so its contents last only until the next of these calls. Measuring is done in pixels at
 * the rasterised size, then divided by the pixel scale to return to canvas units.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Text::shapeChanged() {
  setVerticesDirty();
  if (ui()) ui()->preferredSizeChanged(rectTransform());
}

void Text::setText(std::string_view t) {
  if (t == text_) return;
  text_.assign(t);
  shapeChanged();
}
void Text::setFont(FontPtr f) {
  if (f == font_) return;
  font_ = std::move(f);
  shapeChanged();
}
void Text::setBold(bool b) {
  if (b == bold_) return;
  bold_ = b;
  shapeChanged();
}
void Text::setFontSize(float s) {
  s = std::max(0.0f, s);
  if (s == fontSize_) return;
  fontSize_ = s;
  shapeChanged();
}
// Alignment moves glyphs without changing either preferred size, so the vertices alone are marked
// dirty.
void Text::setAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  setVerticesDirty();
}
void Text::setWrap(bool w) {
  if (w == wrap_) return;
  wrap_ = w;
  shapeChanged();
}
void Text::setLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  shapeChanged();
}

// A font set with setFont wins and makes bold_ irrelevant. Null when there is neither a font nor
// an interface, so callers must check.
Font* Text::resolveFont() const {
  if (font_) return font_.get();
  if (!ui()) return nullptr;
  return (bold_ ? ui()->boldFont() : ui()->defaultFont()).get();
}

// Kept above zero because the preferred sizes divide by it.
float Text::currentPixelScale() const {
  Canvas* c = rectTransform().rootCanvas();
  return c ? std::max(1e-3f, c->pixelScale()) : 1.0f;
}

// Greedy breaking in one pass. With 10 px glyphs, no kerning and maxWidth 35, "aa bb" reaches 30
// after the space; the first b would make 40, so the line ends at byte 2 with width 20 and the
// next begins at byte 3.
void Text::breakLines(Font& font, int px, bool wrap, float maxWidth, std::vector<Line>& out) const {
  out.clear();
  std::string_view s = text_;
  Line line;
  std::size_t lastBreak = std::string::npos; // byte index of the space to break at
  float widthAtBreak = 0;
  float width = 0;
  char32_t prev = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t at = i;
    char32_t cp = decodeUtf8(s, i);
    if (cp == '\n') {
      line.end = at;
      line.width = width;
      out.push_back(line);
      line = {i, i, 0};
      width = 0;
      prev = 0;
      lastBreak = std::string::npos;
      continue;
    }
    float advance = font.glyph(cp, px).advance + (prev ? font.kerning(prev, cp, px) : 0.0f);
    // A space may hang past the edge without causing a break. Requiring at > line.begin leaves at
    // least one character on a line, however narrow the rectangle.
    if (wrap && cp != ' ' && width + advance > maxWidth && at > line.begin) {
      if (lastBreak != std::string::npos) {
        // Break at the last space; the text after it starts the next line.
        line.end = lastBreak;
        line.width = widthAtBreak;
        out.push_back(line);
        line = {lastBreak + 1, lastBreak + 1, 0};
        // The part of the word already passed moves to the new line, so its width is measured
        // again from there.
        width = font.measure(s.substr(line.begin, at - line.begin), px);
      } else {
        line.end = at;
        line.width = width;
        out.push_back(line);
        line = {at, at, 0};
        width = 0;
        prev = 0;
      }
      lastBreak = std::string::npos;
      // A character that now opens a line has no left neighbour, so its advance is recomputed
      // without kerning.
      advance = font.glyph(cp, px).advance + (prev && at > line.begin ? font.kerning(prev, cp, px) : 0.0f);
    }
    if (cp == ' ') {
      lastBreak = at;
      // Leaves out the space itself, which would otherwise shift centred and right-aligned lines.
      widthAtBreak = width;
    }
    width += advance;
    prev = cp;
  }
  // Pushed even for empty text, so lines_.size() - 1 in the callers cannot wrap around.
  line.end = s.size();
  line.width = width;
  out.push_back(line);
}

float Text::preferredWidth() {
  Font* font = resolveFont();
  if (!font || text_.empty()) return 0.0f;
  float scale = currentPixelScale();
  int px = Font::clampPixelSize(fontSize_ * scale);
  breakLines(*font, px, false, 0.0f, lines_);
  float w = 0;
  for (const Line& l : lines_) w = std::max(w, l.width);
  return w / scale;
}

float Text::preferredHeight() {
  Font* font = resolveFont();
  if (!font) return 0.0f;
  float scale = currentPixelScale();
  int px = Font::clampPixelSize(fontSize_ * scale);
  // Wrapping uses the rectangle's present width, so the width must be settled before the height is
  // asked for.
  breakLines(*font, px, wrap_, rectTransform().rect().width * scale, lines_);
  float lh = font->lineHeight(px) * lineSpacing_;
  float h = static_cast<float>(lines_.size() - 1) * lh + font->ascent(px) - font->descent(px);
  return h / scale;
}

void Text::populateMesh(UiMesh& mesh, const MeshContext& ctx) {
  Font* font = resolveFont();
  if (!font || text_.empty() || fontSize_ <= 0.0f) return;
  float scale = std::max(1e-3f, ctx.pixelScale);
  float inv = 1.0f / scale;
  int px = Font::clampPixelSize(fontSize_ * scale);
  const Rect& r = rectTransform().rect();
  breakLines(*font, px, wrap_, r.width * scale, lines_);

  float ascent = font->ascent(px), descent = font->descent(px);
  float lh = font->lineHeight(px) * lineSpacing_;
  float block = static_cast<float>(lines_.size() - 1) * lh + ascent - descent; // pixels
  // TextAnchor runs row by row in threes: lowerCenter is 7, giving column 1 and row 2. Reordering
  // the enum breaks this.
  int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  float top = r.y + r.height; // canvas units
  float firstBaseline = 0;    // canvas units
  if (row == 0) firstBaseline = top - ascent * inv;
  else if (row == 1) firstBaseline = r.y + r.height * 0.5f + block * 0.5f * inv - ascent * inv;
  else firstBaseline = r.y + (block - ascent) * inv;
  // Whole pixels from the rectangle's edge keep the glyphs sharp.
  firstBaseline = std::round(firstBaseline * scale) * inv;

  std::string_view s = text_;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float x = r.x;
    if (column == 1) x = r.x + (r.width - line.width * inv) * 0.5f;
    else if (column == 2) x = r.x + r.width - line.width * inv;
    float penPx = std::round(x * scale);
    // The line step is rounded too, so every baseline stays on a whole pixel.
    float baseline = firstBaseline - static_cast<float>(li) * std::round(lh) * inv;
    char32_t prev = 0;
    for (std::size_t i = line.begin; i < line.end;) {
      char32_t cp = decodeUtf8(s, i);
      if (prev) penPx += font->kerning(prev, cp, px);
      const Font::Glyph& g = font->glyph(cp, px);
      if (g.texture) {
        // Only the drawn edge is rounded; penPx keeps its fraction, so rounding errors do not add
        // up along the line.
        Vec2 lo((std::round(penPx + g.left)) * inv, baseline + g.bottom * inv);
        Vec2 hi = lo + Vec2(g.width, g.height) * inv;
        mesh.quad(g.texture, lo, hi, {g.uv.x, g.uv.y}, {g.uv.x + g.uv.width, g.uv.y + g.uv.height}, 0xFFFFFFFFu);
      }
      penPx += g.advance;
      prev = cp;
    }
  }
}

} // namespace engine::ui
