/*
 * Places a ghost by counting physics steps and blending between the kept run's samples. The step
 * count alone decides where the ghost stands, and Place turns it into a transform on awake and on
 * each late update. The score side ignores the steps and looks up the same samples by distance.
 */
#include "replay/GhostCar.h"

#include "game/ScoreController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace velora {

void GhostCar::awake() { Place(); }

void GhostCar::lateUpdate() { Place(); }

// N samples span N - 1 intervals, so five samples are done after four. The empty test comes first
// because size() - 1 would wrap.
bool GhostCar::Done() const {
  return poses.empty() || _steps >= static_cast<std::uint64_t>(poses.size() - 1) * PoseTrack::kInterval;
}

void GhostCar::Place() {
  if (poses.empty()) return;
  const std::uint64_t last = poses.size() - 1;
  const std::uint64_t i = std::min<std::uint64_t>(_steps / PoseTrack::kInterval, last);
  const GhostPose& a = poses[i];
  const GhostPose& b = poses[std::min(i + 1, last)];
  // After two and a half intervals i is 2 and t is 0.5. From the last sample on t stays 0, which
  // holds the ghost there.
  const float t = i >= last ? 0.0f : static_cast<float>(_steps % PoseTrack::kInterval) / PoseTrack::kInterval;
  engine::Vec3 position = a.position;
  engine::Quat rotation = a.rotation;
  // Across a jump the ghost waits at sample a until the steps reach b, then appears there.
  if (glm::length(b.position - a.position) < jumpDistance) {
    // Through the samples on either side: a car's path bends smoothly between them.
    const engine::Vec3 before = i > 0 ? poses[i - 1].position : a.position;
    const engine::Vec3 after = poses[std::min(i + 2, last)].position;
    // The slope at each sample is half the way between its neighbours. At either end of the track
    // the missing neighbour is replaced by the end sample itself.
    const engine::Vec3 m0 = (b.position - before) * 0.5f, m1 = (after - a.position) * 0.5f;
    const float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite weights: t = 0 gives exactly a and t = 1 gives b, so consecutive pieces meet.
    position = (2 * t3 - 3 * t2 + 1) * a.position + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * b.position +
               (t3 - t2) * m1;
    rotation = engine::math::slerp(a.rotation, b.rotation, t);
  }
  transform().setPositionAndRotation(position, rotation);
}

int GhostCar::ScoreAtDistance(float distanceKm) const {
  if (poses.empty()) return 0;
  // The binary search needs distances that never decrease along the track. With 100 points at 1.0
  // km and 200 at 1.2 km, a distance of 1.1 km gives about 150.
  auto at = std::lower_bound(poses.begin(), poses.end(), distanceKm,
                             [](const GhostPose& p, float d) { return p.distanceKm < d; });
  if (at == poses.end()) return poses.back().score;
  if (at == poses.begin()) return at->score;
  const GhostPose& a = *(at - 1);
  const GhostPose& b = *at;
  const float span = b.distanceKm - a.distanceKm;
  const float t = span > 0.0f ? (distanceKm - a.distanceKm) / span : 1.0f;
  return a.score + static_cast<int>(static_cast<float>(b.score - a.score) * t);
}

int GhostCar::ScoreGap() const {
  const ScoreController* s = score.get();
  if (!s) return 0;
  return s->GetScore() - ScoreAtDistance(s->DistanceTravelledKm());
}

} // namespace velora
