#pragma once
// Short hands for laying screens out in code: an element placed by anchors, an
// image (plain, or a sprite of the atlas by name, nine-sliced), a label and a
// button with a label, each returning what the caller goes on to set.
#include "engine/render/Color.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine::ui {

class Image;
class Button;

namespace build {

struct Place {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0.0f};
  Vec2 size{100.0f};
  /// Fills the parent, inset by `inset` canvas units on every side.
  static Place fill(float inset = 0.0f) { return {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * inset)}; }
  /// Centred on an anchor point of the parent.
  static Place at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    return {anchor, anchor, pivot, position, size};
  }
};

GameObject& element(Transform& parent, std::string name, const Place& place);
/// An image on the element; `sprite` names one of the interface atlas (sliced when it has borders).
Image& image(GameObject& element, const Color& color, std::string_view sprite = {});
GameObject& panel(Transform& parent, std::string name, const Place& place, const Color& color,
                  std::string_view sprite = {});
Text& label(Transform& parent, std::string name, const Place& place, std::string_view text, float fontSize,
            const Color& color, TextAnchor alignment = TextAnchor::middleCenter, bool bold = false);
/// A button: a coloured (sprite) face with a centred label child named "Label".
Button& button(Transform& parent, std::string name, const Place& place, std::string_view text, float fontSize,
               const Color& face, const Color& textColor, std::string_view sprite = {});

} // namespace build
} // namespace engine::ui
