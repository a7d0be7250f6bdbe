#pragma once
// The game's road piece: a numbered section of the road that the car tracker can
// follow, with its spawn rules for the stage road generator.
#include "RoadGeneration/RoadSection.h"
#include "road/DirectionTracker.h"
#include "road/TrackableRoadSection.h"

namespace velora {

struct VeloraRoadSectionSettings {
  /// Section number, set when the piece is laid; grows by one along the road.
  int N = 0;
  /// The path along which progress is measured; without one, t is 0.
  engine::Handle<DirectionTracker> _directionTracker;
  /// This type may be chosen only once this many pieces have been laid.
  int MinNForSpawn = 0;
  /// Base weight of this type in the random order, >= 0.
  float FrequencyWeight = 1.0f;
  /// Where a car is put back onto this piece after a crash.
  engine::Handle<engine::GameObject> safeStartPosition;
};

class VeloraRoadSection : public engine::WithSettings<RoadSection, VeloraRoadSectionSettings>,
                          public TrackableRoadSection {
public:
  int GetN() const override { return N; }
  bool IsGoingForward(const engine::Vec3& position, const engine::Vec3& velocity) const override;
  float GetT(const engine::Vec3& position) const override;
  engine::Vec3 GetSafeStartPosition() override;
  engine::Quat GetSafeStartRotation() override;

  /// Marks every collider of the piece (inactive ones too) as belonging to it, so
  /// the car tracker's ray reads the piece off its hit. Content calls it once the
  /// piece is built; copies of the piece keep marks pointing at themselves.
  void MarkColliders();
};

} // namespace velora
