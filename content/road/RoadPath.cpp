/*
 * Turns a short list of straights and arcs into poses, sample rows and ground outlines. Segments
 * are appended in driving order, and each starts where the one before it ends, with the same
 * heading, so the line has no kinks. Humps are kept apart: they change the height alone, and
 * neither length nor heading. At() walks the segments, while Sample() and FootprintOutline()
 * choose the distances to ask it for.
 */
#include "content/road/RoadPath.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
using engine::Vec3;
using engine::math::kDeg2Rad;

Vec3 ForwardOf(float heading) { return {std::sin(heading * kDeg2Rad), 0.0f, std::cos(heading * kDeg2Rad)}; }
// Forward turned 90 degrees clockwise seen from above: heading 0 faces +z with right at +x,
// heading 90 faces +x with right at -z.
Vec3 RightOf(float heading) { return {std::cos(heading * kDeg2Rad), 0.0f, -std::sin(heading * kDeg2Rad)}; }
} // namespace

Vec3 PathSample::forward() const { return ForwardOf(heading); }
Vec3 PathSample::right() const { return RightOf(heading); }
engine::Quat PathSample::rotation() const { return engine::math::euler(0.0f, heading, 0.0f); }

RoadPath& RoadPath::Straight(float length) {
  _segments.push_back({length, 0.0f, 0.0f});
  return *this;
}

RoadPath& RoadPath::Arc(float radius, float degrees) {
  _segments.push_back({radius * std::fabs(degrees) * kDeg2Rad, radius, degrees});
  return *this;
}

RoadPath& RoadPath::Hump(float from, float to, float height) {
  _humps.push_back({from, to, height});
  return *this;
}

bool RoadPath::Turns() const {
  for (const Segment& s : _segments)
    if (s.radius != 0.0f) return true;
  return false;
}

float RoadPath::Length() const {
  float total = 0.0f;
  for (const Segment& s : _segments) total += s.length;
  return total;
}

float RoadPath::HeightAt(float distance) const {
  float y = 0.0f;
  for (const HumpSpec& h : _humps)
    if (distance > h.from && distance < h.to) {
      // u runs from 0 to 1 over the hump: a quarter of the way gives half the height, the middle
      // all of it. Overlapping humps add up.
      float u = (distance - h.from) / (h.to - h.from);
      y += h.height * 0.5f * (1.0f - std::cos(2.0f * engine::math::kPi * u));
    }
  return y;
}

PathSample RoadPath::At(float distance) const {
  Vec3 p(0.0f);
  float heading = 0.0f;
  float travelled = 0.0f;
  for (const Segment& s : _segments) {
    // How far into this segment the distance reaches: 0 before it, the full length past it.
    // Distances off either end thus give the ground position and heading of that end.
    const float along = std::clamp(distance - travelled, 0.0f, s.length);
    if (s.radius == 0.0f) {
      p += ForwardOf(heading) * along;
    } else {
      // The circle's centre lies to the side the arc turns to.
      const float side = s.degrees >= 0.0f ? 1.0f : -1.0f;
      const Vec3 centre = p + RightOf(heading) * (side * s.radius);
      const float turned = side * (along / s.radius) * engine::math::kRad2Deg;
      heading += turned;
      // Steps back from the centre along the new right vector. A 90 degree right arc of 10 m
      // radius from the origin has its centre at (10, 0, 0) and ends at (10, 0, 10).
      p = centre - RightOf(heading) * (side * s.radius);
    }
    travelled += s.length;
    if (distance <= travelled) break;
  }
  PathSample sample;
  sample.position = {p.x, HeightAt(distance), p.z};
  sample.heading = heading;
  sample.distance = std::clamp(distance, 0.0f, Length());
  return sample;
}

std::vector<engine::Vec2> RoadPath::FootprintOutline(float from, float to, float halfWidth, float arcDegrees) const {
  std::vector<engine::Vec2> points;
  auto add = [&points](const PathSample& s, float lateral) {
    const Vec3 p = s.position + s.right() * lateral;
    points.emplace_back(p.x, p.z);
  };
  float segStart = 0.0f;
  for (const Segment& seg : _segments) {
    const float a = std::max(from, segStart), b = std::min(to, segStart + seg.length);
    segStart += seg.length;
    if (b < a) continue;
    for (float d : {a, b})
      for (float side : {-1.0f, 1.0f}) add(At(d), side * halfWidth);
    if (seg.radius == 0.0f) continue;
    // Corners where the tangents to the outer edge meet: the polygon holds the arc.
    const float turn = (b - a) / seg.radius * engine::math::kRad2Deg;
    // A 90 degree arc at 60 degrees per corner gets 2 corners of 45 degrees each. The 1e-4 keeps
    // rounding from adding a corner to an exact fit.
    const int k = std::max(1, static_cast<int>(std::ceil(turn / arcDegrees - 1e-4f)));
    const float half = 0.5f * turn / static_cast<float>(k) * kDeg2Rad;
    const float outward = seg.degrees >= 0.0f ? -1.0f : 1.0f; // away from the circle's centre
    // From the centre line out to where the tangents meet: radius 20, half width 5 and a half
    // angle of 22.5 degrees give 25 / 0.924 - 20, about 7.1 m.
    const float reach = (seg.radius + halfWidth) / std::cos(half) - seg.radius;
    for (int j = 0; j < k; ++j) add(At(a + (b - a) * (static_cast<float>(j) + 0.5f) / static_cast<float>(k)), outward * reach);
  }
  return points;
}

std::vector<PathSample> RoadPath::Sample(float maxStep, float maxDegrees, const std::vector<float>& breaks) const {
  // Stops: segment ends, hump ends and the asked-for breaks; then even steps between them.
  std::vector<float> stops{0.0f};
  float travelled = 0.0f;
  // Summed in the same order as Length(), so the last stop equals the length and survives the
  // range check below.
  for (const Segment& s : _segments) stops.push_back(travelled += s.length);
  for (const HumpSpec& h : _humps) stops.insert(stops.end(), {h.from, h.to});
  stops.insert(stops.end(), breaks.begin(), breaks.end());
  const float length = Length();
  std::erase_if(stops, [length](float d) { return d < 0.0f || d > length; });
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());

  std::vector<PathSample> samples;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const float a = stops[i], b = stops[i + 1];
    // The finest step any segment in this stretch asks for.
    float step = maxStep;
    float segStart = 0.0f;
    for (const Segment& s : _segments) {
      if (s.radius != 0.0f && segStart < b && segStart + s.length > a)
        step = std::min(step, s.radius * maxDegrees * kDeg2Rad);
      segStart += s.length;
    }
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / step - 1e-4f)));
    // Each stretch gives its start but not its end, which the next stretch supplies. The sample
    // after the loop closes the line.
    for (int k = 0; k < n; ++k) samples.push_back(At(a + (b - a) * static_cast<float>(k) / static_cast<float>(n)));
  }
  samples.push_back(At(length));
  return samples;
}

} // namespace content
