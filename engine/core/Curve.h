#pragma once
// Keyed float curves: cubic Hermite between keys, end values held outside them.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  /// Zero tangents: v0 + (v1 - v0)(3s^2 - 2s^3).
  static Curve easeInOut(float t0, float v0, float t1, float v1);
  static Curve constant(float value);

  float evaluate(float time) const;
  void addKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

private:
  std::vector<Keyframe> keys_; // sorted by time
};

} // namespace engine
