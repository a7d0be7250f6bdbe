/*
 * Samples colour keys and alpha keys separately through one template and joins the results, so the
 * two lists may differ in length and times.
 */
#include "engine/render/Gradient.h"

namespace engine {
namespace {

template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  // Finds the first key at or after t, which relies on the keys being sorted. Of two keys sharing
  // a time, t exactly there takes the earlier and anything past it blends from the later, a hard
  // step.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 give s = 0.25.
      float s = span > 0.0f ? (t - a.time) / span : 1.0f;
      return get(a) + (get(b) - get(a)) * s;
    }
  }
  return get(keys.back());
}

} // namespace

Gradient Gradient::constant(const Color& c) {
  Gradient g;
  g.colorKeys = {{0.0f, Vec3(c)}};
  g.alphaKeys = {{0.0f, c.w}};
  return g;
}

Gradient Gradient::between(const Color& a, const Color& b) {
  Gradient g;
  g.colorKeys = {{0.0f, Vec3(a)}, {1.0f, Vec3(b)}};
  g.alphaKeys = {{0.0f, a.w}, {1.0f, b.w}};
  return g;
}

Color Gradient::evaluate(float t) const {
  Vec3 c = sample(colorKeys, t, Vec3(1.0f), [](const ColorKey& k) { return k.color; });
  float a = sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
  return {c, a};
}

} // namespace engine
