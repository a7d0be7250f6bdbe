/*
 * Supplies the decisions of the road generator base class: which prototype to try first, and what
 * number a placed piece gets. The section numbers N tie it together, since the car's N from
 * CarTracker is compared with those of the newest and oldest pieces to place, remove and line up
 * barriers. The choice of prototypes filters by N, counts the laid types, weighs them and shuffles
 * with the one random generator.
 */
#include "road/RoadGenerator.h"

#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace velora {

// Created at first use, so useCustomSeed and seed must be set before anything asks for the seed or
// an order; later changes have no effect.
RandomUtil& RoadGenerator::_random() {
  if (!randomReal) {
    if (useCustomSeed) randomReal.emplace(seed);
    else randomReal.emplace();
  }
  return *randomReal;
}

int RoadGenerator::GetSeed() { return _random().Seed(); }

engine::Bounds RoadGenerator::GetCurrentRoadBounds() { throw std::logic_error("GetCurrentRoadBounds is not implemented"); }

// A null piece or one of another type counts as 0.
int RoadGenerator::NOf(const RoadSection* piece) {
  auto* section = dynamic_cast<const VeloraRoadSection*>(piece);
  return section ? section->N : 0;
}

int RoadGenerator::NewestN() const { return NOf(Newest()); }
int RoadGenerator::OldestN() const { return NOf(Oldest()); }
int RoadGenerator::CarSectionN() const { return _car ? _car->GetCurrentSectionN() : -1; }

void RoadGenerator::awake() {
  ARoadGenerator::awake();
  if (engine::GameObject* car = world().findWithTag("Car")) _car = car->getComponent<CarTracker>();
  ResetCurrentSectionNumbers();
}

void RoadGenerator::start() {
  // A second try, for a car that could not be found yet in awake().
  if (!_car)
    if (engine::GameObject* car = world().findWithTag("Car")) _car = car->getComponent<CarTracker>();
  AlignRearBarriers();
}

void RoadGenerator::ResetCurrentSectionNumbers() {
  int index = 0;
  for (auto& h : currentPieces)
    if (auto* section = dynamic_cast<VeloraRoadSection*>(h.get())) section->N = index++;
  piecesPlaced = static_cast<int>(currentPieces.size());
}

void RoadGenerator::OnNewPiecePlaced(RoadSection& newPiece) {
  AlignRearBarriers();
  // A piece of another type gets no N but still uses up a number, so numbers follow the order of
  // placement.
  if (auto* section = dynamic_cast<VeloraRoadSection*>(&newPiece)) section->N = piecesPlaced;
  ++piecesPlaced;
}

// Removing the oldest piece shifts the indices in currentPieces, so the barriers are worked out
// again.
void RoadGenerator::OnPieceRemoved() { AlignRearBarriers(); }

void RoadGenerator::AlignRearBarriers() {
  if (currentPieces.empty()) return;
  const int carN = CarSectionN();
  const int oldestN = OldestN();
  const int last = static_cast<int>(currentPieces.size()) - 1;
  for (const RearBarrier& b : _rearBarriers) {
    engine::GameObject* barrier = b.Barrier.get();
    if (!barrier) continue;
    // Turns a section number into an index, counting on consecutive numbers. With the car on 12, a
    // distance of 3 and the oldest piece 8, the index is 1, which is piece 9. Near the start, or
    // with the car at -1, the result is negative and the barrier stands at the oldest piece.
    const int i = std::min(last, std::max(0, carN - b.SectionsBehindCar - oldestN));
    RoadSection* piece = currentPieces[static_cast<std::size_t>(i)].get();
    if (!piece) continue;
    const TransformData& start = piece->GetShape().Start;
    barrier->transform().setPositionAndRotation(start.Position, start.Rotation);
  }
}

void RoadGenerator::GetValidRoadSections(const std::vector<RoadSection*>& sectionPrototypes,
                                         std::vector<RoadSection*>& valid) const {
  valid.clear();
  for (RoadSection* p : sectionPrototypes) {
    auto* section = dynamic_cast<VeloraRoadSection*>(p);
    // piecesPlaced is the N the next piece will get, so a prototype with MinNForSpawn 5 can first
    // become piece 5.
    if (piecesPlaced >= (section ? section->MinNForSpawn : 0)) valid.push_back(p);
  }
}

void RoadGenerator::GetCurrentSectionFrequencyById(std::vector<int>& counts) const {
  counts.assign(_roadSectionChoices.size(), 0);
  for (const auto& h : currentPieces)
    if (RoadSection* s = h.get())
      if (s->PieceTypeId >= 0 && s->PieceTypeId < static_cast<int>(counts.size()))
        ++counts[static_cast<std::size_t>(s->PieceTypeId)];
}

// Weights run parallel to valid, as the shuffle needs. With counts 3, 1 and 0 and equal
// FrequencyWeight the factors are 1, 3 and 4; minWeight keeps the most frequent type from dropping
// to zero.
void RoadGenerator::GetChoiceWeights(const std::vector<RoadSection*>& valid, const std::vector<int>& counts,
                                     std::vector<float>& weights) const {
  constexpr int minWeight = 1;
  const int maxCount = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
  weights.clear();
  for (RoadSection* p : valid) {
    auto* section = dynamic_cast<VeloraRoadSection*>(p);
    const int type = p->PieceTypeId;
    const int count = type >= 0 && type < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(type)] : 0;
    weights.push_back((section ? section->FrequencyWeight : 1.0f) * static_cast<float>(minWeight + maxCount - count));
  }
}

// Draws from the generator shared by the whole stage, so an extra call can change the road that
// follows for the same seed.
void RoadGenerator::GetPiecesInPreferenceOrder(const std::vector<RoadSection*>& sectionPrototypes,
                                               std::vector<RoadSection*>& order) {
  GetValidRoadSections(sectionPrototypes, _valid);
  GetCurrentSectionFrequencyById(_counts);
  GetChoiceWeights(_valid, _counts, _weights);
  _random().WeightedShuffled(std::span<RoadSection* const>(_valid), std::span<const float>(_weights), order,
                             _itemsLeft, _weightsLeft);
}

} // namespace velora
