#pragma once
// A road piece's centre line in the piece's frame: straights and circular arcs laid
// from the origin along +z, with an optional smooth rise and fall of the height.
#include "engine/core/Math.h"

#include <vector>

namespace content {

/// One point of the centre line.
struct PathSample {
  engine::Vec3 position{0.0f}; ///< m, on the road surface
  float heading = 0.0f;        ///< degrees about +y; positive turns right
  float distance = 0.0f;       ///< m along the centre line
  engine::Vec3 forward() const;
  engine::Vec3 right() const;
  engine::Quat rotation() const;
};

class RoadPath {
public:
  RoadPath& Straight(float length);
  /// Turns by `degrees` (positive: right) on a circle of `radius` m.
  RoadPath& Arc(float radius, float degrees);
  /// A raised-cosine hump of `height` m between the two distances: level at both ends.
  RoadPath& Hump(float from, float to, float height);

  float Length() const;
  /// Whether any part of the line is an arc.
  bool Turns() const;
  /// Samples no further apart than `maxStep` m (arcs also no more than `maxDegrees`
  /// apart), always including the ends and every distance in `breaks`.
  std::vector<PathSample> Sample(float maxStep, float maxDegrees = 5.0f, const std::vector<float>& breaks = {}) const;
  /// The centre line at a distance.
  PathSample At(float distance) const;
  /// Ground points (x, z) whose convex hull covers the road between two distances,
  /// `halfWidth` m to each side: the corners at both ends and at every segment joint,
  /// and on the outside of each arc a polygon around it, one corner per `arcDegrees`
  /// of turn (at least one). Few corners keep the footprint's overlap test cheap.
  std::vector<engine::Vec2> FootprintOutline(float from, float to, float halfWidth, float arcDegrees = 60.0f) const;

private:
  struct Segment {
    float length;
    float radius;  // 0 for a straight
    float degrees; // signed, arcs only
  };
  struct HumpSpec {
    float from, to, height;
  };
  float HeightAt(float distance) const;
  std::vector<Segment> _segments;
  std::vector<HumpSpec> _humps;
};

} // namespace content
