#pragma once
// A closed float interval; touching intervals overlap.
#include <cstddef>

namespace velora {

class FloatRange {
public:
  FloatRange() = default;
  FloatRange(float value1, float value2) { Set(value1, value2); }

  /// Min becomes the smaller value, Max the larger.
  void Set(float value1, float value2) {
    _min = value1 < value2 ? value1 : value2;
    _max = value1 < value2 ? value2 : value1;
  }
  float Min() const { return _min; }
  float Max() const { return _max; }

  bool DoesOverlapWith(const FloatRange& other) const { return _min <= other._max && _max >= other._min; }
  bool Equals(const FloatRange& other) const { return _min == other._min && _max == other._max; }
  std::size_t GetHashCode() const;
  bool operator==(const FloatRange& other) const { return Equals(other); }

private:
  float _min = 0.0f;
  float _max = 0.0f;
};

} // namespace velora
