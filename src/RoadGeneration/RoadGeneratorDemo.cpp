/*
 * Times the placing and removal of road pieces with two timers. The update advances both before
 * the base generator runs, and the placed and removed hooks restart them, so the two Should tests
 * only compare.
 */
#include "RoadGeneration/RoadGeneratorDemo.h"

#include "engine/core/Time.h"

namespace velora {

RandomUtil& RoadGeneratorDemo::Random() {
  // The seed is read on first use only; changing it later has no effect.
  if (!_random) _random.emplace(seed);
  return *_random;
}

void RoadGeneratorDemo::update() {
  const float dt = time().deltaTime();
  _placeCountdown -= dt;
  _sinceLastRemoval += dt;
  ARoadGenerator::update();
}

// The countdown is restarted, not topped up, so overshoot is dropped: at -0.02 it still returns to
// the full 0.5.
void RoadGeneratorDemo::OnNewPiecePlaced(RoadSection&) { _placeCountdown = _timeBetweenPiecePlacing; }

void RoadGeneratorDemo::OnPieceRemoved() { _sinceLastRemoval = 0.0f; }

bool RoadGeneratorDemo::ShouldRemoveLastPiece() {
  // The cast keeps the comparison signed. With a target of 10, the eleventh piece triggers
  // removal.
  return static_cast<int>(currentPieces.size()) > _targetRoadLength ||
         _sinceLastRemoval >= _maxTimeBetweenRemovingPieces;
}

void RoadGeneratorDemo::GetPiecesInPreferenceOrder(const std::vector<RoadSection*>& sectionPrototypes,
                                                   std::vector<RoadSection*>& order) {
  order.assign(sectionPrototypes.begin(), sectionPrototypes.end());
  Random().Shuffle(order);
}

} // namespace velora
