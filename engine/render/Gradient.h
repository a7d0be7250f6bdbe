#pragma once
// Colour over a normalised time: colour keys and alpha keys, blended linearly
// between keys and held outside them. No keys reads as opaque white.
#include "engine/render/Color.h"

#include <vector>

namespace engine {

struct ColorKey {
  float time = 0; // [0, 1]
  Vec3 color{1.0f};
};

struct AlphaKey {
  float time = 0; // [0, 1]
  float alpha = 1;
};

class Gradient {
public:
  std::vector<ColorKey> colorKeys; // sorted by time
  std::vector<AlphaKey> alphaKeys; // sorted by time

  static Gradient constant(const Color& c);
  /// From a at 0 to b at 1, alpha included.
  static Gradient between(const Color& a, const Color& b);

  Color evaluate(float t) const;
  bool empty() const { return colorKeys.empty() && alphaKeys.empty(); }
};

} // namespace engine
