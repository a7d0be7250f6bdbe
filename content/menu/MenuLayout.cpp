#include "content/menu/MenuLayout.h"

#include "menu/CarView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/Rendering.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;
using velora::VeloraMenuUI::RectLayout;

namespace {
void Place(engine::ui::RectTransform* r, const RectLayout& l) {
  if (!r) return;
  r->setAnchors(l.anchorMin, l.anchorMax);
  r->setOffsetMin(l.offsetMin);
  r->setOffsetMax(l.offsetMax);
}
} // namespace

void MenuLayout::Apply(bool force) {
  engine::ui::RectTransform* c = canvas.get();
  if (!c) return;
  const Vec2 size = c->rect().size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const bool wide = size.x > size.y * 1.1f;
  if (force || (wide ? 1 : 0) != _wide || size != _size) Arrange(wide, size);
  Strip();
  Crop();
  Resolution();
}

void MenuLayout::Arrange(bool wide, Vec2 size) {
  _wide = wide ? 1 : 0;
  _size = size;
  const Vec2 top(0.0f, -kTopBar);
  // Wide: both extents end at the bottom, so the showroom keeps its size whatever the list does.
  const RectLayout large = wide ? RectLayout{Vec2(0.0f), Vec2(kWideShowroom, 1.0f), Vec2(0.0f), top}
                                : RectLayout{Vec2(0.0f, kLargeBottom), Vec2(1.0f), Vec2(0.0f), top};
  const RectLayout small = wide ? large : RectLayout{Vec2(0.0f, kSmallBottom), Vec2(1.0f), Vec2(0.0f), top};
  Place(largeExtent.get(), large);
  Place(smallExtent.get(), small);
  if (auto* s = showroom.get()) {
    s->maxSize = large;
    s->minSize = small;
    s->UpdateTranslation(s->currentT);
  }
  Place(stageList.get(), wide ? RectLayout{Vec2(kWideShowroom, 0.0f), Vec2(1.0f), Vec2(0.0f), top}
                              : RectLayout{Vec2(0.0f), Vec2(1.0f, kSmallBottom), Vec2(0.0f), Vec2(0.0f)});
  // Upright, the list's first button starts at the large showroom's bottom.
  if (auto* spacer = stageSpacer.get()) {
    spacer->preferredHeight = wide ? 0.0f : (kSmallBottom - kLargeBottom) * size.y;
    spacer->setDirty();
  }
}

void MenuLayout::Strip() {
  engine::ui::RectTransform* content = stripContent.get();
  if (!content) return;
  // Thumbnail i is child i + 1, after the hidden template; the rail runs from the
  // first car to the last, so the strip's position 0 to 1 runs over them all.
  const auto& children = content->transform().children();
  const velora::VeloraMenuUI::CarView* view = cars.get();
  const int n = view ? static_cast<int>(view->carSettings.size()) : std::max(0, static_cast<int>(children.size()) - 1);
  const float rail = static_cast<float>(std::max(0, n - 1)) * thumbnailSpacing;
  if (content->sizeDelta().x != rail) content->setSizeDelta(Vec2(rail, content->sizeDelta().y));
  for (std::size_t k = 1; k < children.size(); ++k) {
    auto* r = children[k]->gameObject().getComponent<engine::ui::RectTransform>();
    const Vec2 at((static_cast<float>(k - 1) - 0.5f * static_cast<float>(n - 1)) * thumbnailSpacing, 0.0f);
    if (r && r->anchoredPosition() != at) r->setAnchoredPosition(at);
  }
}

void MenuLayout::Crop() {
  engine::ui::RawImage* image = carImage.get();
  if (!image) return;
  auto* r = image->gameObject().getComponent<engine::ui::RectTransform>();
  if (!r || r->rect().height <= 0.0f || r->rect().width <= 0.0f) return;
  // The square picture fills the width or the height, whichever is longer, and the rest is cut off.
  const float aspect = r->rect().width / r->rect().height;
  engine::ScreenRect uv{0.0f, 0.0f, 1.0f, 1.0f};
  if (aspect > 1.0f) uv = {0.0f, 0.5f - 0.5f / aspect, 1.0f, 1.0f / aspect};
  else uv = {0.5f - 0.5f * aspect, 0.0f, aspect, 1.0f};
  const engine::ScreenRect& now = image->uvRect();
  if (now.x != uv.x || now.y != uv.y || now.width != uv.width || now.height != uv.height) image->setUvRect(uv);
}

void MenuLayout::Resolution() {
  velora::VeloraMenuUI::CarView* view = cars.get();
  const engine::ui::RectTransform* extent = largeExtent.get();
  const auto* rendering = world().findModule<engine::Rendering>();
  if (!view || !extent || !rendering || !rendering->backend().drawsPixels()) return;
  // As many pixels as the large showroom shows, at the 3D view's render scale:
  // a slow machine films the car smaller, as it draws the road smaller.
  const auto c = extent->worldCorners();
  const float pixels = std::max(c[2].x - c[0].x, c[2].y - c[0].y) * rendering->renderScale();
  const float want = std::clamp(std::ceil(pixels / 32.0f) * 32.0f, 128.0f, kLargestCarPicture);
  const float have = view->largeCarTextureSize.x;
  if (std::abs(want - have) > 0.12f * have) view->ResizeLargeCarTexture(Vec2(want));
}

} // namespace content
