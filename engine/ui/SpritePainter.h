#pragma once
// Paints interface sprites in code from signed distances (pixels, negative
// inside), anti-aliased over one pixel: rounded panels, circles, rings and
// icons, so nothing needs downloading. The picture goes into the interface
// atlas with Interface::addSprite.
#include "engine/core/Math.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::ui {

class SpritePainter {
public:
  using Shape = std::function<float(Vec2 p)>;

  /// A transparent picture; p runs in pixels from the bottom-left corner, y up.
  SpritePainter(int width, int height);
  /// Blends c over the picture where the shape is (inside its zero line).
  void fill(const Shape& shape, const Color& c);
  /// Clears (makes transparent) where the shape is.
  void cut(const Shape& shape);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Top row first, as Interface::addSprite takes it.
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

  // Distances, in pixels.
  static float circle(Vec2 p, Vec2 centre, float radius);
  static float roundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
  static float ring(Vec2 p, Vec2 centre, float radius, float halfThickness);
  /// A capsule around the segment a-b.
  static float segment(Vec2 p, Vec2 a, Vec2 b, float radius);
  static float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);

private:
  int width_, height_;
  std::vector<float> colour_; // premultiplied RGBA, rows bottom-up
  mutable std::vector<std::uint8_t> rgba_;
  void resolve();
};

} // namespace engine::ui
