/*
 * Joins the centre-line nodes of neighbouring road pieces into one polyline and answers where a
 * car is on it and how the road bends ahead. Gather refills the line and Locate then stores the
 * nearest point and its segment. The look-ahead methods measure from that stored position, so
 * Locate must run again after the car moves or the line is refilled. Distances ahead are walked
 * along the 3D line, while nearness, offset and turns are taken on the ground plane. SteerTowards
 * keeps no state and turns an aim point into a steering value.
 */
#include "content/road/CenterLine.h"

#include "road/RoadGenerator.h"
#include "road/VeloraRoadSection.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
using engine::Vec3;
namespace math = engine::math;

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
} // namespace

bool CenterLine::Gather(const velora::RoadGenerator& generator, int n) {
  _line.clear();
  _segment = 0; // an index into the old line could lie past the end of the new one
  // From the piece before the car's to a few ahead, joints once.
  for (int k = n - 1; k <= n + 3; ++k)
    for (const auto& h : generator.currentPieces) {
      auto* piece = dynamic_cast<velora::VeloraRoadSection*>(h.get());
      if (!piece || piece->N != k || !piece->_directionTracker) continue;
      piece->_directionTracker->GetNodePositions(_nodes);
      // The limit is a squared distance, so a node within 1 cm of the last one is dropped as the
      // shared joint of two pieces.
      for (const Vec3& p : _nodes)
        if (_line.empty() || math::sqrMagnitude(p - _line.back()) > 1e-4f) _line.push_back(p);
      break;
    }
  return _line.size() >= 2;
}

void CenterLine::Locate(const Vec3& p, float ahead) {
  if (_line.size() < 2) return;
  float along = 0.0f, best = 1e30f;
  for (std::size_t i = 0; i + 1 < _line.size(); ++i) {
    const Vec3 a = Flat(_line[i]), ab = Flat(_line[i + 1]) - a;
    const float len2 = math::sqrMagnitude(ab);
    // Projects p onto the segment and clamps to its ends; a segment with no ground length counts
    // as its start point. From (0, 0) to (0, 10) in x, z with p at (3, 4), t is 40 / 100 = 0.4 and
    // the squared distance is 9.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(Flat(p) - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = math::sqrMagnitude(Flat(p) - (a + ab * t));
    if (d < best) {
      best = d;
      _segment = i;
      along = t;
    }
  }
  _nearest = _line[_segment] + (_line[_segment + 1] - _line[_segment]) * along;
  const Vec3 dir = Flat(_line[_segment + 1] - _line[_segment]);
  // For a line running along +z and p 3 m towards +x, dir.z is positive and so is side, which
  // makes the offset +3.
  const float side = dir.z * (p.x - _nearest.x) - dir.x * (p.z - _nearest.z); // right of travel is +
  _offset = std::sqrt(best) * (side >= 0.0f ? 1.0f : -1.0f);
  _aim = PointAhead(ahead);
}

// Walks from the stored nearest point, using up `ahead` segment by segment. Past the end it stays
// on the last node with the last segment's direction. It reads the segment without a check, so
// callers must first make sure that the line has two points.
Vec3 CenterLine::PointAhead(float ahead, Vec3* direction) const {
  Vec3 at = _nearest;
  Vec3 dir = _line[_segment + 1] - _line[_segment];
  for (std::size_t i = _segment; i + 1 < _line.size() && ahead > 0.0f; ++i) {
    const Vec3 next = _line[i + 1];
    dir = _line[i + 1] - _line[i];
    const float step = math::magnitude(next - at);
    if (step >= ahead) {
      at += (next - at) * (ahead / step);
      ahead = 0.0f;
    } else {
      at = next;
      ahead -= step;
    }
  }
  if (direction) *direction = dir;
  return at;
}

// Compares only the two end directions, so a left bend followed by an equal right bend gives about
// 0.
float CenterLine::TurnAhead(float distance) const {
  if (_line.size() < 2) return 0.0f;
  const Vec3 here = Flat(_line[_segment + 1] - _line[_segment]);
  Vec3 there;
  PointAhead(distance, &there);
  return math::signedAngle(here, Flat(there), math::kUp) * math::kDeg2Rad;
}

float CenterLine::TurnBetween(float from, float to) const {
  if (_line.size() < 2) return 0.0f;
  Vec3 a, b;
  PointAhead(std::max(0.0f, from), &a);
  PointAhead(std::max(0.0f, to), &b);
  return math::signedAngle(Flat(a), Flat(b), math::kUp) * math::kDeg2Rad;
}

Vec3 CenterLine::DirectionAhead(float distance) const {
  if (_line.size() < 2) return {0.0f, 0.0f, 1.0f};
  Vec3 dir;
  PointAhead(std::max(0.0f, distance), &dir);
  return math::normalize(Flat(dir));
}

Vec3 CenterLine::OffsetPointAhead(float distance, float lateral) const {
  if (_line.size() < 2) return _nearest;
  Vec3 dir;
  const Vec3 at = PointAhead(distance, &dir);
  const Vec3 right = math::normalize(Vec3(dir.z, 0.0f, -dir.x));
  return at + right * lateral;
}

float CenterLine::SharpestCurvatureAhead(float distance, float window, float* sharpestTurn) const {
  float sharpest = 0.0f, way = 1.0f;
  if (_line.size() < 2 || window <= 0.0f) return 0.0f;
  // Windows start about half a window apart and overlap: 50 m with a 20 m window gives 5 steps of
  // 10 m, so six windows are measured. At least one step keeps the division below valid.
  const int samples = std::max(1, static_cast<int>(distance / (0.5f * window)));
  for (int i = 0; i <= samples; ++i) {
    const float d = distance * static_cast<float>(i) / static_cast<float>(samples);
    Vec3 a, b;
    PointAhead(d, &a);
    PointAhead(d + window, &b);
    const float turn = math::signedAngle(Flat(a), Flat(b), math::kUp) * math::kDeg2Rad;
    if (std::abs(turn) / window > sharpest) {
      sharpest = std::abs(turn) / window;
      way = turn >= 0.0f ? 1.0f : -1.0f;
    }
  }
  if (sharpestTurn) *sharpestTurn = way;
  return sharpest;
}

float SteerTowards(const Vec3& position, const Vec3& forwardIn, const Vec3& velocity, const Vec3& aim,
                   float maxSteeringSpeed, float maxLead, float leadGain, float headingGain) {
  // The velocity should point at the aim; the nose leads it there, since the tyres
  // bend the velocity towards the nose.
  const Vec3 forward = Flat(forwardIn);
  const Vec3 toAim = Flat(aim - position);
  // Below 1 m/s the velocity gives no dependable direction, so the nose stands in for it.
  const Vec3 travel = math::sqrMagnitude(Flat(velocity)) > 1.0f ? Flat(velocity) : forward;
  const float velocityError = math::signedAngle(travel, toAim, math::kUp) * math::kDeg2Rad;
  const float lead = std::clamp(leadGain * velocityError, -maxLead, maxLead);
  const float heading = math::signedAngle(travel, forward, math::kUp) * math::kDeg2Rad;
  // The yaw rate vanishes once the nose is ahead of the velocity by the error plus the lead. With
  // leadGain 2, headingGain 8, an error of 0.1 rad and the nose along the velocity, it is 8 * (0.1
  // + 0.2) = 2.4 rad/s; a limit of 3 then gives a steering of 0.8.
  const float yawRate = headingGain * (velocityError + lead - heading);
  return maxSteeringSpeed > 0.0f ? std::clamp(yawRate / maxSteeringSpeed, -1.0f, 1.0f) : 0.0f;
}

} // namespace content
