#pragma once
// Small value types shared by the interface: rectangles in canvas units and a
// holder for links that a copied component must find again for itself.
#include "engine/core/Math.h"

namespace engine::ui {

/// An axis-aligned rectangle; (x, y) is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

/// A value that copies as empty: cached links to other components, which a
/// copy of an object tree looks up again for itself.
template <class T>
struct Unshared {
  T value{};
  Unshared() = default;
  Unshared(const Unshared&) {}
  Unshared& operator=(const Unshared&) { return *this; }
  Unshared& operator=(T v) {
    value = v;
    return *this;
  }
  operator T() const { return value; }
  T operator->() const { return value; }
};

} // namespace engine::ui
