#include "content/road/CenterLineDriver.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "road/VeloraRoadSection.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
using engine::Vec3;
namespace math = engine::math;

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
} // namespace

void CenterLineDriver::remapReferences(const engine::ObjectRemap& remap) {
  remap.remap(generator);
  remap.remap(car);
  remap.remap(tracker);
}

bool CenterLineDriver::GatherLine(int n) {
  _line.clear();
  if (!generator) return false;
  // From the piece before the car's to a few ahead, joints once.
  for (int k = n - 1; k <= n + 3; ++k)
    for (const auto& h : generator->currentPieces) {
      auto* piece = dynamic_cast<velora::VeloraRoadSection*>(h.get());
      if (!piece || piece->N != k || !piece->_directionTracker) continue;
      piece->_directionTracker->GetNodePositions(_nodes);
      for (const Vec3& p : _nodes)
        if (_line.empty() || math::sqrMagnitude(p - _line.back()) > 1e-4f) _line.push_back(p);
      break;
    }
  return _line.size() >= 2;
}

void CenterLineDriver::update() {
  velora::CarController* c = car.get();
  if (!c || !c->GetCarConfiguration()) return;
  int n = tracker ? tracker->GetCurrentSectionN() : -1;
  if (n < 0 && generator)
    if (auto* oldest = dynamic_cast<velora::VeloraRoadSection*>(generator->Oldest())) n = oldest->N;
  if (!GatherLine(n)) {
    c->UpdateControls(0.0f, throttle, false);
    return;
  }

  const Vec3 p = c->transform().position();
  // Nearest point of the line, on the ground plane.
  std::size_t segment = 0;
  float along = 0.0f, best = 1e30f;
  for (std::size_t i = 0; i + 1 < _line.size(); ++i) {
    const Vec3 a = Flat(_line[i]), ab = Flat(_line[i + 1]) - a;
    const float len2 = math::sqrMagnitude(ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(Flat(p) - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = math::sqrMagnitude(Flat(p) - (a + ab * t));
    if (d < best) {
      best = d;
      segment = i;
      along = t;
    }
  }
  _nearest = _line[segment] + (_line[segment + 1] - _line[segment]) * along;
  _offset = std::sqrt(best);

  // Walk ahead along the line.
  const Vec3 velocity = c->GetVelocity();
  float ahead = lookAhead + lookAheadTime * math::magnitude(Flat(velocity));
  Vec3 at = _nearest;
  for (std::size_t i = segment; i + 1 < _line.size() && ahead > 0.0f; ++i) {
    const Vec3 next = _line[i + 1];
    const float step = math::magnitude(next - at);
    if (step >= ahead) {
      at += (next - at) * (ahead / step);
      ahead = 0.0f;
    } else {
      at = next;
      ahead -= step;
    }
  }
  _aim = at;

  // The velocity should point at the aim; the nose leads it there, since the tyres
  // bend the velocity towards the nose.
  const Vec3 forward = Flat(c->transform().forward());
  const Vec3 toAim = Flat(_aim - p);
  const Vec3 travel = math::sqrMagnitude(Flat(velocity)) > 1.0f ? Flat(velocity) : forward;
  const float velocityError = math::signedAngle(travel, toAim, math::kUp) * math::kDeg2Rad;
  const float lead = std::clamp(leadGain * velocityError, -maxLead, maxLead);
  const float heading = math::signedAngle(travel, forward, math::kUp) * math::kDeg2Rad;
  const float yawRate = headingGain * (velocityError + lead - heading);
  const velora::CarConfiguration& config = *c->GetCarConfiguration();
  const float steering = config.MaxSteeringSpeed > 0.0f ? std::clamp(yawRate / config.MaxSteeringSpeed, -1.0f, 1.0f) : 0.0f;
  c->UpdateControls(steering, throttle, false);
}

} // namespace content
