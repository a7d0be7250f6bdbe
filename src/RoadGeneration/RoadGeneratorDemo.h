#pragma once
// Drives the road generator core without a car: a piece every half second, the oldest
// removed when the road is too long or a second passes without a removal, and the
// prototypes tried in a freshly shuffled order.
#include "RoadGeneration/ARoadGenerator.h"
#include "Utils/RandomUtil.h"

namespace velora {

struct RoadGeneratorDemoSettings {
  float _timeBetweenPiecePlacing = 0.5f;      ///< s
  int _targetRoadLength = 10;                 ///< pieces
  float _maxTimeBetweenRemovingPieces = 1.0f; ///< s
  int seed = 0;
};

class RoadGeneratorDemo : public engine::WithSettings<ARoadGenerator, RoadGeneratorDemoSettings> {
public:
  void update() override;

protected:
  void OnNewPiecePlaced(RoadSection& newPiece) override;
  void OnPieceRemoved() override;
  bool ShouldPlaceNewPiece() override { return _placeCountdown <= 0.0f; }
  bool ShouldRemoveLastPiece() override;
  void GetPiecesInPreferenceOrder(const std::vector<RoadSection*>& sectionPrototypes,
                                  std::vector<RoadSection*>& order) override;

private:
  RandomUtil& Random();

  float _placeCountdown = 0.0f;   ///< s until the next piece is due
  float _sinceLastRemoval = 0.0f; ///< s
  std::optional<RandomUtil> _random;
};

} // namespace velora
