/*
 * Gathers frame lengths into a short line of text and shows it at the top left through an overlay
 * drawer registered with Rendering. addFrame rebuilds the text and starts a new window; draw only
 * reads it, so nothing shows before the first frame.
 */
#include "engine/render/FrameTimeReadout.h"

#include "engine/render/Rendering.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameTimeReadout::FrameTimeReadout(Rendering& rendering) : rendering_(rendering) {
  font_ = Font::loadDefault(std::make_shared<TextureAtlas>(256));
  // Without a font no drawer is registered, which is why draw uses font_ unchecked.
  if (font_)
    drawer_ = rendering_.addOverlayDrawer([this](ScreenDrawList& l, int w, int h) { draw(l, w, h); });
}

FrameTimeReadout::~FrameTimeReadout() {
  // The callback captured this, so it has to go before the object does.
  if (drawer_) rendering_.removeOverlayDrawer(drawer_);
}

void FrameTimeReadout::addFrame(float seconds) {
  seconds = std::max(0.0f, seconds);
  // Mean and worst over the same short window, refreshed four times a second.
  worst_ = std::max(worst_, seconds);
  sinceUpdate_ += seconds;
  ++frames_;
  // Empty text lets the first frame show at once instead of after a quarter second.
  if (sinceUpdate_ >= 0.25f || text_.empty()) {
    float mean = sinceUpdate_ / static_cast<float>(frames_);
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  max %.1f", mean * 1000.0f,
                          mean > 0.0f ? 1.0f / mean : 0.0f, worst_ * 1000.0f);
    float scale = rendering_.renderScale();
    // The suffix is added only if the first part fitted, since n is the untruncated length.
    if (scale < 1.0f && n > 0 && n < static_cast<int>(sizeof buf))
      std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "  view %.0f%%", scale * 100.0f);
    text_ = buf;
    sinceUpdate_ = 0.0f;
    worst_ = 0.0f;
    frames_ = 0;
  }
}

void FrameTimeReadout::draw(ScreenDrawList& list, int /*width*/, int height) {
  if (text_.empty()) return;
  float pad = 6.0f;
  const int px = 15;
  float w = font_->measure(text_, px) + pad * 2.0f;
  float h = font_->lineHeight(px) + pad;
  float top = static_cast<float>(height) - 4.0f;
  list.addQuad({4.0f, top - h, w, h}, Color(0.0f, 0.0f, 0.0f, 0.45f));
  font_->draw(list, text_, {4.0f + pad, top - pad * 0.5f - font_->ascent(px)}, px, color::white);
}

} // namespace engine
