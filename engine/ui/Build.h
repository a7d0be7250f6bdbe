#pragma once
// Builders for screens, so that a screen's code reads as a description of its
// layout, top down, in the theme's look:
//
//   Build screen = Build::screen(world, theme, "Pause");
//   Build card = screen.panel("Card").width(460).place(Place::center).column().pad(24).fitHeight();
//   card.text("Paused", TextRole::title);
//   Button& resume = card.button("Resume", "play");
//   Build volume = card.box("Volume").row().height(44);
//   volume.text("Music", TextRole::label, TextAnchor::middleLeft).width(120);
//   Slider& music = volume.slider(0, 1, 0.8f);
//   card.toggle("Speed lines", true);
//
// A Build stands for one element: its placing calls (size, at, place, fill,
// grow) return it for chaining, its arranging calls (column, row, pad, align,
// fitHeight) give it a layout group, and its making calls add a child and
// return a Build (containers) or a Piece<T> (widgets: a Piece is placed the
// same way and reads as the component it made, e.g. Button&). Inside a row or
// column the group sizes the children (size() gives their preferred size);
// outside one they are placed by anchors (place, at, fill). Sizes are canvas
// units of the theme's reference resolution.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

class Button;
class CanvasGroup;
class CycleButton;
class FocusScope;
class Image;
class InputField;
class Interface;
class Motion;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;

/// A side or corner of the parent an element sits at (its pivot too).
enum class Place { center, top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight };
enum class TextRole {
  title,   // bold, the screen's name; shrinks to fit
  heading, // bold, a section's name; shrinks to fit
  body,    // wraps; ends in an ellipsis past its rectangle
  caption, // small and muted; one line with an ellipsis
  label,   // a control's name: body size on one line with an ellipsis
  hud,     // large and bold over the 3D view, outlined and shadowed
};
enum class ButtonRole { primary, secondary, quiet, danger };
enum class PanelRole {
  card,   // a panel with a soft shadow
  raised, // a row or card on a panel
  field,  // a well: tracks, list backs
  scrim,  // dims everything under it (fills its parent)
};

struct ScreenOptions {
  /// Higher draws on top and is walked by the keys first.
  int sortingOrder = 0;
  /// Keys and a gamepad walk it (a FocusScope); off for the heads-up display,
  /// so that keys steer during a run.
  bool navigable = true;
  /// Content keeps clear of the screen's covered edges.
  bool safeArea = true;
  /// Fills the whole window under the content; clear: nothing.
  Color backdrop = color::clear;
};

namespace build {
// The placing calls, for any element.
RectTransform& rectOf(GameObject& element);
void size(GameObject& element, float width, float height);
void at(GameObject& element, Vec2 position);
void place(GameObject& element, Place where, Vec2 offset);
void fill(GameObject& element, float left, float top, float right, float bottom);
void grow(GameObject& element, float weight);
void free(GameObject& element);
Motion& motion(GameObject& element);
CanvasGroup& group(GameObject& element);
} // namespace build

/// What Build and Piece share: one element, placed in its parent.
template <class Self>
class Placing {
public:
  GameObject& object() const { return *object_; }
  RectTransform& rect() const { return build::rectOf(*object_); }
  World& world() const { return object_->world(); }
  const Theme& theme() const { return *theme_; }

  /// Canvas units; a negative value keeps that side. Inside a row or column, the
  /// preferred size the group gives it.
  Self& size(float width, float height) {
    build::size(*object_, width, height);
    return self();
  }
  Self& width(float w) { return size(w, -1.0f); }
  Self& height(float h) { return size(-1.0f, h); }
  /// Anchored position: offset of the pivot from where it is anchored.
  Self& at(float x, float y) {
    build::at(*object_, Vec2(x, y));
    return self();
  }
  /// Anchors it (and its pivot) at a side or corner of the parent, `offset`
  /// canvas units from there (x right, y up).
  Self& place(Place where, Vec2 offset = Vec2(0.0f)) {
    build::place(*object_, where, offset);
    return self();
  }
  /// Fills the parent, kept `inset` canvas units inside its edges.
  Self& fill(float inset = 0.0f) { return fill(inset, inset, inset, inset); }
  Self& fill(float left, float top, float right, float bottom) {
    build::fill(*object_, left, top, right, bottom);
    return self();
  }
  /// Takes a share (weight) of the room left along its row or column.
  Self& grow(float weight = 1.0f) {
    build::grow(*object_, weight);
    return self();
  }
  /// Placed by its anchors even inside a row or column.
  Self& free() {
    build::free(*object_);
    return self();
  }
  /// Its slides, pops and fades (made on first use).
  Motion& motion() const { return build::motion(*object_); }
  /// A canvas group over it, for fading it or making it ignore pointers (made on first use).
  CanvasGroup& group() const { return build::group(*object_); }
  /// Shown or not.
  Self& visible(bool on) {
    object_->setActive(on);
    return self();
  }

protected:
  Placing(GameObject& object, const Theme& theme) : object_(&object), theme_(&theme) {}
  Self& self() { return static_cast<Self&>(*this); }
  GameObject* object_;
  const Theme* theme_;
};

class Build;

/// A widget made by a Build: placed like any element, and reads as its component.
template <class T>
class Piece : public Placing<Piece<T>> {
public:
  Piece(GameObject& object, const Theme& theme, T& component, GameObject& inner)
      : Placing<Piece<T>>(object, theme), component_(&component), inner_(&inner) {}
  T& get() const { return *component_; }
  T* operator->() const { return component_; }
  T& operator*() const { return *component_; }
  operator T&() const { return *component_; }
  /// Where its children go (a scroll list's content; else the widget itself).
  Build inside() const;

private:
  T* component_;
  GameObject* inner_;
};

class Build : public Placing<Build> {
public:
  Build(GameObject& element, const Theme& theme);

  /// A screen over the whole window: a canvas scaled so the theme's reference
  /// area fits (portrait or landscape), optionally a backdrop, a FocusScope
  /// when navigable, and the safe area that the returned Build stands for.
  static Build screen(World& world, const Theme& theme, std::string name, const ScreenOptions& options = {});

  /// The whole screen this element is on, the safe area ignored (for what
  /// should reach the window's edges). Its new children draw over the content.
  Build wholeScreen() const;
  /// The screen's focus scope (null when it is not navigable), for onBack and firstSelected.
  FocusScope* focusScope() const;

  // Arranging its children.
  /// Children one under another, as wide as it is; spacing -1: the theme's gap.
  Build& column(float spacing = -1.0f);
  /// Children side by side at their widths, as tall as it is.
  Build& row(float spacing = -1.0f);
  Build& pad(float all);
  Build& pad(float left, float right, float top, float bottom);
  /// Where the children sit when they leave room.
  Build& align(TextAnchor where);
  /// Its height follows what its children need.
  Build& fitHeight();
  Build& fitWidth();

  // Making children.
  /// An empty element, a container to arrange or place things in.
  Build box(std::string name = "Box");
  /// A rounded panel in the theme's colours.
  Build panel(std::string name = "Panel", PanelRole role = PanelRole::card);
  /// Room that grows (weight) in a row or column, or a fixed gap (size >= 0).
  Build space(float size = -1.0f);
  Piece<Text> text(std::string_view text, TextRole role = TextRole::body, TextAnchor align = TextAnchor::middleCenter);
  /// A sprite by name (an icon: its aspect kept), tinted.
  Piece<Image> image(std::string_view sprite, Color tint = color::white);
  /// A button with a label and, when named, an icon before it.
  Piece<Button> button(std::string_view label, std::string_view icon = {}, ButtonRole role = ButtonRole::primary);
  /// A square button showing only an icon.
  Piece<Button> iconButton(std::string_view icon, ButtonRole role = ButtonRole::quiet);
  Piece<Slider> slider(float min, float max, float value, bool wholeNumbers = false);
  /// A switch, with its label before it when one is given (the whole row toggles).
  Piece<Toggle> toggle(std::string_view label, bool on);
  /// A button showing one of the options, stepping to the next when pressed.
  Piece<CycleButton> cycle(std::vector<std::string> options, int index = 0);
  /// A one-line text field showing `placeholder` while empty; limit 0: any length.
  Piece<InputField> textField(std::string_view placeholder, int characterLimit = 0);
  /// A scrolling list (vertical, or horizontal) whose inside() takes the items.
  Piece<ScrollRect> scrollList(std::string name = "List", bool horizontal = false);

private:
  Interface& ui() const;
  GameObject& element(std::string name);
  Image& rounded(GameObject& go, const Color& c, float radius) const;
  Text& label(GameObject& go, std::string_view s, TextRole role, TextAnchor align) const;
  void styleButton(Button& b, Image& fill, ButtonRole role) const;
  bool inGroup() const;
};

template <class T>
Build Piece<T>::inside() const {
  return Build(*inner_, this->theme());
}

} // namespace engine::ui
