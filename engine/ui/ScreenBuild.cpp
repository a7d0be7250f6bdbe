/*
 * Builds interface elements in layers: element() creates and places the object, image() and
 * label() add what it shows, and panel() and button() combine these. Each call returns an object
 * or component that is already attached, so callers can go on adjusting it.
 */
#include "engine/ui/ScreenBuild.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"

namespace engine::ui::build {

GameObject& element(Transform& parent, std::string name, const Place& place) {
  GameObject& go = createElement(parent.gameObject().world(), std::move(name), parent, place.size);
  RectTransform& r = rectOf(go);
  r.setAnchors(place.anchorMin, place.anchorMax);
  r.setPivot(place.pivot);
  r.setAnchoredPosition(place.position);
  r.setSizeDelta(place.size);
  return go;
}

Image& image(GameObject& go, const Color& color, std::string_view sprite) {
  auto& img = go.addComponent<Image>();
  img.setColor(color);
  // An empty or unknown sprite name leaves a plain coloured image.
  if (!sprite.empty())
    if (SpritePtr s = go.world().module<Interface>().findSprite(sprite)) {
      img.setSprite(s);
      const Vec4 b = s->border;
      // One border above zero is enough to slice; without borders the image keeps its default
      // type.
      if (b.x + b.y + b.z + b.w > 0.0f) img.setType(ImageType::sliced);
    }
  return img;
}

GameObject& panel(Transform& parent, std::string name, const Place& place, const Color& color, std::string_view sprite) {
  GameObject& go = element(parent, std::move(name), place);
  image(go, color, sprite);
  return go;
}

Text& label(Transform& parent, std::string name, const Place& place, std::string_view text, float fontSize,
            const Color& color, TextAnchor alignment, bool bold) {
  GameObject& go = element(parent, std::move(name), place);
  auto& t = go.addComponent<Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setColor(color);
  t.setAlignment(alignment);
  t.setBold(bold);
  t.setWrap(false);
  // Text takes no pointer hits, so a press on a button's label lands on the face behind it.
  t.raycastTarget = false;
  return t;
}

Button& button(Transform& parent, std::string name, const Place& place, std::string_view text, float fontSize,
               const Color& face, const Color& textColor, std::string_view sprite) {
  GameObject& go = panel(parent, std::move(name), place, face, sprite);
  auto& b = go.addComponent<Button>();
  // An inset of 4 gives a size delta of -8, so a 100 wide button has a 92 wide label. With empty
  // text no child is made.
  if (!text.empty()) label(go.transform(), "Label", Place::fill(4.0f), text, fontSize, textColor, TextAnchor::middleCenter, true);
  return b;
}

} // namespace engine::ui::build
