#pragma once
// The stage's road generator: keeps a fixed number of sections laid ahead of the car
// and behind it, chooses prototypes in a seeded, weighted random order that favours
// the types the laid road has least of, and keeps barriers standing across the road
// a fixed number of sections behind the car.
#include "RoadGeneration/ARoadGenerator.h"
#include "road/CarTracker.h"
#include "road/IRoadGenerator.h"
#include "road/VeloraRoadSection.h"
#include "Utils/RandomUtil.h"

#include <optional>
#include <vector>

namespace velora {

struct RoadGeneratorSettings {
  struct RearBarrier {
    int SectionsBehindCar = 0; ///< >= 0
    engine::Handle<engine::GameObject> Barrier;
  };

  /// Sections ahead of the car the road must reach.
  int _forwardBufferSections = 10;
  /// Sections behind the car that stay laid.
  int _rearBufferSections = 4;
  std::vector<RearBarrier> _rearBarriers;
  bool useCustomSeed = false;
  int seed = 0;
  /// Found at creation on the object tagged "Car".
  engine::Handle<CarTracker> _car;
};

class RoadGenerator : public engine::WithSettings<ARoadGenerator, RoadGeneratorSettings>,
                      public IRoadGenerator {
public:
  /// Pieces numbered so far: the next piece's N.
  int piecesPlaced = 0;

  RoadGenerator() { _searchFramesBeforeForcing = 8; }

  int GetSeed() override;
  /// Not provided: throws std::logic_error.
  engine::Bounds GetCurrentRoadBounds() override;

  /// Numbers the laid pieces 0, 1, ... oldest first.
  void ResetCurrentSectionNumbers();
  /// The car's section number, -1 before the car has been over a piece.
  int CarSectionN() const;
  /// N of the newest / oldest laid piece, 0 without pieces.
  int NewestN() const;
  int OldestN() const;
  void AlignRearBarriers();

  void awake() override;
  void start() override;

protected:
  void OnNewPiecePlaced(RoadSection& newPiece) override;
  void OnPieceRemoved() override;
  bool ShouldPlaceNewPiece() override { return NewestN() < CarSectionN() + _forwardBufferSections; }
  bool ShouldRemoveLastPiece() override { return OldestN() < CarSectionN() - _rearBufferSections; }
  /// The car is on the last piece but one: the road cannot wait.
  bool MustPlaceNewPieceNow() override { return NewestN() < CarSectionN() + 2; }
  void GetPiecesInPreferenceOrder(const std::vector<RoadSection*>& sectionPrototypes,
                                  std::vector<RoadSection*>& order) override;

public:
  /// The preference order's steps, open for inspection.
  void GetValidRoadSections(const std::vector<RoadSection*>& sectionPrototypes, std::vector<RoadSection*>& valid) const;
  void GetCurrentSectionFrequencyById(std::vector<int>& counts) const;
  void GetChoiceWeights(const std::vector<RoadSection*>& valid, const std::vector<int>& counts,
                        std::vector<float>& weights) const;

private:
  RandomUtil& _random();
  static int NOf(const RoadSection* piece);

  std::optional<RandomUtil> randomReal;
  // Buffers of the preference order, reused after every placement and removal.
  std::vector<RoadSection*> _valid, _itemsLeft;
  std::vector<int> _counts;
  std::vector<float> _weights, _weightsLeft;
};

} // namespace velora
