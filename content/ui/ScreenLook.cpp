/*
 * Builds the two buttons the in-game screens share: a bare kit button with empty text, then its
 * glyph and label as children sized from the place given. The glyphs take no raycasts, so a press
 * on one goes to the button's face.
 */
#include "content/ui/ScreenLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace content::look {

using namespace engine::ui::build;
using engine::Vec2;

engine::ui::Button& iconButton(engine::Transform& parent, std::string name, const Place& place, std::string_view icon,
                               const engine::Color& face, const engine::Color& iconColor) {
  engine::ui::Button& b = button(parent, std::move(name), place, {}, 0.0f, face, iconColor, "circle");
  engine::GameObject& glyph = element(b.transform(), "Icon", Place::fill(place.size.x * 0.2f));
  image(glyph, iconColor, icon).raycastTarget = false;
  return b;
}

engine::ui::Button& pillButton(engine::Transform& parent, std::string name, const Place& place, std::string_view text,
                               float fontSize, const engine::Color& face, const engine::Color& textColor,
                               std::string_view icon) {
  engine::ui::Button& b = button(parent, std::move(name), place, {}, 0.0f, face, textColor, "panel");
  const float h = place.size.y;
  const float iconSpace = icon.empty() ? 0.0f : h * 0.7f;
  if (!icon.empty()) {
    engine::GameObject& glyph =
        element(b.transform(), "Icon", Place::at(Vec2(0.0f, 0.5f), Vec2(h * 0.3f, 0.0f), Vec2(h * 0.5f), Vec2(0.0f, 0.5f)));
    image(glyph, textColor, icon).raycastTarget = false;
  }
  // The label is centred in what the icon leaves free. At a height of 60 the icon ends at 18 + 30
  // = 48 and iconSpace is 42, so the label runs from 48 to 6 short of the right edge. Without an
  // icon both gaps are 6.
  label(b.transform(), "Label", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(iconSpace * 0.5f, 0.0f), Vec2(-iconSpace - 12.0f, 0.0f)},
        text, fontSize, textColor, engine::ui::TextAnchor::middleCenter, true);
  return b;
}

} // namespace content::look
