/*
 * Turns a UTF-8 string into glyph quads. populateMesh picks a pixel size, breaks the text into
 * lines_, cuts them if asked, then lays the glyphs down in up to three passes. Measuring and
 * breaking happen in pixels, while rectangles, baselines and quads are in canvas units, with the
 * pixel scale converting between them. The setters store a value and mark what must be rebuilt.
 * lines_ is scratch that the preferred size methods overwrite too, so each user breaks the text
 * afresh.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
constexpr char32_t kEllipsis = 0x2026;
// Half a pixel of slack: widths are sums of fractional advances.
constexpr float kSlack = 0.5f;
} // namespace

// For changes that can alter the text's preferred size. Alignment, overflow, the smallest size,
// outline and shadow leave it alone, so their setters mark only the vertices.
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
void Text::setOverflow(TextOverflow o) {
  if (o == overflow_) return;
  overflow_ = o;
  setVerticesDirty();
}
void Text::setMinFontSize(float s) {
  s = std::max(1.0f, s);
  if (s == minFontSize_) return;
  minFontSize_ = s;
  setVerticesDirty();
}
void Text::setOutline(const Color& c, float width) {
  width = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
  if (c == outlineColor_ && width == outlineWidth_) return;
  outlineColor_ = c;
  outlineWidth_ = width;
  setVerticesDirty();
}
void Text::setShadow(const Color& c, Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = Vec2(0.0f);
  if (c == shadowColor_ && offset == shadowOffset_) return;
  shadowColor_ = c;
  shadowOffset_ = offset;
  setVerticesDirty();
}

Font* Text::resolveFont() const {
  if (font_) return font_.get();
  if (!ui()) return nullptr;
  return (bold_ ? ui()->boldFont() : ui()->defaultFont()).get();
}

float Text::currentPixelScale() const {
  Canvas* c = rectTransform().rootCanvas();
  return c ? std::max(1e-3f, c->pixelScale()) : 1.0f;
}

// Breaks lines greedily in one pass, remembering the last space and the width before it. With 10
// px glyphs, no kerning and 35 px of room, "ab cd" overflows at c (40), so the first line ends
// before the space at width 20 and the second begins at c. At least one line comes out, even for
// empty text.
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
    float advance = font.advance(cp, px) + (prev ? font.kerning(prev, cp, px) : 0.0f);
    // Spaces may hang past the edge, and a line takes its first character however narrow the room,
    // so the loop keeps moving forward.
    if (wrap && cp != ' ' && width + advance > maxWidth && at > line.begin) {
      if (lastBreak != std::string::npos) {
        // Break at the last space; the text after it starts the next line.
        line.end = lastBreak;
        line.width = widthAtBreak;
        out.push_back(line);
        line = {lastBreak + 1, lastBreak + 1, 0};
        // Characters already passed since the space move to the new line, so their width is
        // measured again from its start.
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
      advance = font.advance(cp, px) + (prev && at > line.begin ? font.kerning(prev, cp, px) : 0.0f);
    }
    if (cp == ' ') {
      lastBreak = at;
      widthAtBreak = width;
    }
    width += advance;
    prev = cp;
  }
  line.end = s.size();
  line.width = width;
  out.push_back(line);
}

float Text::blockHeight(Font& font, int px, std::size_t lines) const {
  float lh = font.lineHeight(px) * lineSpacing_;
  // Line steps lie between baselines, so three lines with a step of 20, ascent 15 and descent -5
  // need 2 * 20 + 15 + 5 = 60. No lines count as one.
  return static_cast<float>(std::max<std::size_t>(lines, 1) - 1) * lh + font.ascent(px) - font.descent(px);
}

bool Text::fits(Font& font, int px, float maxWidth, float maxHeight) {
  breakLines(font, px, wrap_, maxWidth, lines_);
  for (const Line& l : lines_)
    if (l.width > maxWidth + kSlack) return false;
  return blockHeight(font, px, lines_.size()) <= maxHeight + kSlack;
}

// Works on the lines breakLines left in lines_. Whole lines are dropped only when wrapping, and
// one is kept however low the rectangle. Without wrapping, each line that is too wide gets its own
// ellipsis.
void Text::truncate(Font& font, int px, float maxWidth, float maxHeight) {
  bool cutAfter = false;
  if (wrap_) {
    std::size_t keep = lines_.size();
    while (keep > 1 && blockHeight(font, px, keep) > maxHeight + kSlack) --keep;
    if (keep < lines_.size()) {
      lines_.resize(keep);
      cutAfter = true;
    }
  }
  bool dots = !font.covers(kEllipsis);
  float ellipsis = dots ? 3.0f * font.advance('.', px) : font.advance(kEllipsis, px);
  std::string_view s = text_;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    Line& line = lines_[li];
    bool last = li + 1 == lines_.size();
    // When lines below were dropped, the last one kept gets an ellipsis even if it fits.
    if (line.width <= maxWidth + kSlack && !(last && cutAfter)) continue;
    // The longest start of the line that leaves room for the ellipsis.
    float width = 0;
    std::size_t end = line.begin;
    float endWidth = 0;
    char32_t prev = 0;
    for (std::size_t i = line.begin; i < line.end;) {
      char32_t cp = decodeUtf8(s, i);
      width += font.advance(cp, px) + (prev ? font.kerning(prev, cp, px) : 0.0f);
      // With room for 50, an ellipsis of 10 and glyphs of 12, three fit (36 + 10 = 46) and a
      // fourth does not (58).
      if (width + ellipsis > maxWidth + kSlack) break;
      prev = cp;
      end = i;
      endWidth = width;
    }
    // No space left dangling before the ellipsis.
    while (end > line.begin && s[end - 1] == ' ') {
      // A space is one byte in UTF-8, and that byte never occurs inside a longer character, so
      // stepping back a byte is enough.
      --end;
      endWidth -= font.advance(' ', px);
    }
    line.end = end;
    line.width = endWidth + ellipsis;
    line.ellipsis = true;
    truncated_ = true;
  }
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
  // Empty text still has the height of one line, unlike its width, which is 0.
  if (!font) return 0.0f;
  float scale = currentPixelScale();
  int px = Font::clampPixelSize(fontSize_ * scale);
  breakLines(*font, px, wrap_, rectTransform().rect().width * scale, lines_);
  return blockHeight(*font, px, lines_.size()) / scale;
}

void Text::useShelf(Font& font, int shelf) {
  if (shelf < 0) return;
  for (const ShelfUse& u : shelves_)
    if (u.shelf == shelf) return;
  // The generation is noted as the glyph is used; meshOutdated reports the mesh stale once the
  // shelf's number differs.
  shelves_.push_back({shelf, font.atlas().generation(shelf)});
}

bool Text::meshOutdated() const {
  Font* font = resolveFont();
  if (!font) return false;
  for (const ShelfUse& u : shelves_)
    if (font->atlas().generation(u.shelf) != u.generation) return true;
  return false;
}

void Text::meshDrawn() {
  Font* font = resolveFont();
  if (!font) return;
  for (const ShelfUse& u : shelves_) font->atlas().touch(u.shelf);
}

void Text::addGlyphs(UiMesh& mesh, Font& font, int px, const Pass& pass, float inv, float firstBaseline,
                     float lineStep) {
  const Rect& r = rectTransform().rect();
  // The order of TextAnchor matters: middleRight is 5, so 5 % 3 = 2 is the right column, and 5 / 3
  // = 1 is the middle row in populateMesh.
  int column = static_cast<int>(alignment_) % 3;
  std::string_view s = text_;
  bool dots = !font.covers(kEllipsis);
  auto put = [&](char32_t cp, char32_t& prev, float& penPx, float baseline) {
    if (prev) penPx += font.kerning(prev, cp, px);
    const Font::Glyph& g = font.glyph(cp, px, pass.grow);
    if (g.texture) {
      // Only the drawn position is rounded to a pixel; the pen keeps its fraction, so rounding
      // errors do not add up along the line.
      Vec2 lo((std::round(penPx + g.left) + pass.offset.x) * inv, baseline + (g.bottom + pass.offset.y) * inv);
      Vec2 hi = lo + Vec2(g.width, g.height) * inv;
      mesh.quad(g.texture, lo, hi, {g.uv.x, g.uv.y}, {g.uv.x + g.uv.width, g.uv.y + g.uv.height}, pass.color,
                pass.ownColor);
      useShelf(font, g.shelf);
    }
    // A glyph without a texture still moves the pen.
    penPx += g.advance;
    prev = cp;
  };
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float x = r.x;
    if (column == 1) x = r.x + (r.width - line.width * inv) * 0.5f;
    else if (column == 2) x = r.x + r.width - line.width * inv;
    float penPx = std::round(x / inv);
    float baseline = firstBaseline - static_cast<float>(li) * lineStep;
    char32_t prev = 0;
    for (std::size_t i = line.begin; i < line.end;) put(decodeUtf8(s, i), prev, penPx, baseline);
    if (line.ellipsis) {
      if (dots)
        for (int k = 0; k < 3; ++k) put('.', prev, penPx, baseline);
      else
        put(kEllipsis, prev, penPx, baseline);
    }
  }
}

void Text::populateMesh(UiMesh& mesh, const MeshContext& ctx) {
  // Cleared before the early return, so that an emptied text keeps no shelves or truncation from
  // its last build.
  shelves_.clear();
  truncated_ = false;
  fittedFontSize_ = fontSize_;
  Font* font = resolveFont();
  if (!font || text_.empty() || fontSize_ <= 0.0f) return;
  float scale = std::max(1e-3f, ctx.pixelScale);
  float inv = 1.0f / scale;
  int px = Font::clampPixelSize(fontSize_ * scale);
  const Rect& r = rectTransform().rect();
  float maxWidth = r.width * scale, maxHeight = r.height * scale;
  if (overflow_ == TextOverflow::shrink) {
    int smallest = std::min(px, Font::clampPixelSize(minFontSize_ * scale));
    if (!fits(*font, px, maxWidth, maxHeight)) {
      // The largest whole pixel size that fits, else the smallest allowed.
      int lo = smallest, hi = px - 1;
      while (lo < hi) {
        // Rounding up matters: with lo 8 and hi 9, a middle of 8 that fits would leave the range
        // unchanged for ever.
        int mid = (lo + hi + 1) / 2;
        if (fits(*font, mid, maxWidth, maxHeight)) lo = mid;
        else hi = mid - 1;
      }
      // lo may be the smallest size without having been tried; truncate then cuts what doesn't
      // fit.
      px = std::max(smallest, lo);
    }
  }
  // After shrinking, lines_ holds the last size tried, which need not be the one chosen.
  breakLines(*font, px, wrap_, maxWidth, lines_);
  if (overflow_ != TextOverflow::overflow) truncate(*font, px, maxWidth, maxHeight);
  fittedFontSize_ = static_cast<float>(px) * inv;

  float ascent = font->ascent(px);
  float lh = font->lineHeight(px) * lineSpacing_;
  float block = blockHeight(*font, px, lines_.size()); // pixels
  int row = static_cast<int>(alignment_) / 3;
  float top = r.y + r.height; // canvas units
  float firstBaseline = 0;    // canvas units
  // In a rectangle 100 high at y 0 and scale 1, a block of 60 with ascent 15 has its first
  // baseline at 85, 65 or 45 for upper, middle and lower.
  if (row == 0) firstBaseline = top - ascent * inv;
  else if (row == 1) firstBaseline = r.y + r.height * 0.5f + block * 0.5f * inv - ascent * inv;
  else firstBaseline = r.y + (block - ascent) * inv;
  // Whole pixels from the rectangle's edge keep the glyphs sharp.
  firstBaseline = std::round(firstBaseline * scale) * inv;
  // Rounded once for the whole block, so lines stay evenly spaced and on whole pixels.
  float lineStep = std::round(lh) * inv;

  // Shadow under outline under the letters, each for the whole text, so that no
  // letter's outline covers its neighbour.
  int grow = outlineWidth_ > 0.0f && outlineColor_.w > 0.0f
                 ? std::clamp(static_cast<int>(std::lround(outlineWidth_ * scale)), 1, Font::kMaxOutline)
                 : 0;
  // Rounded before the test below, so an offset under half a pixel draws no shadow.
  Vec2 shadow(std::round(shadowOffset_.x * scale), std::round(shadowOffset_.y * scale));
  if (shadowColor_.w > 0.0f && shadow != Vec2(0.0f))
    addGlyphs(mesh, *font, px, {grow, shadow, color::pack(shadowColor_), true}, inv, firstBaseline, lineStep);
  if (grow > 0) addGlyphs(mesh, *font, px, {grow, Vec2(0.0f), color::pack(outlineColor_), true}, inv, firstBaseline, lineStep);
  addGlyphs(mesh, *font, px, {}, inv, firstBaseline, lineStep);
}

} // namespace engine::ui
