#pragma once
// Drives a ghost car along a kept run's pose track, step for step with the
// player's run: where the kept run's car was after as many physics steps. The
// ghost is only a picture (no body, no collider, no sound, no tag), so nothing
// of the run can meet it. It also tells the gap between the player's score and
// the kept run's at the same distance.
#include "records/PoseTrack.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace velora {

class ScoreController;

struct GhostCarSettings {
  /// The kept run's samples, PoseTrack::kInterval physics steps apart.
  std::vector<GhostPose> poses;
  /// The player's run, for the gap.
  engine::Handle<ScoreController> score;
  /// m between two samples beyond which the kept run was put back on the road
  /// (a continue): the ghost jumps rather than sliding there.
  float jumpDistance = 15.0f;
};

class GhostCar : public engine::WithSettings<engine::Component, GhostCarSettings> {
public:
  /// The player's score less the kept run's when it had come as far.
  int ScoreGap() const;
  /// The kept run's score when it had driven this far (its last once it is past).
  int ScoreAtDistance(float distanceKm) const;
  /// The kept run has ended: the ghost stands where it stopped.
  bool Done() const;

  void awake() override;
  void physicsStep() override { ++_steps; }
  void lateUpdate() override;

private:
  void Place();

  std::uint64_t _steps = 0;
};

} // namespace velora
