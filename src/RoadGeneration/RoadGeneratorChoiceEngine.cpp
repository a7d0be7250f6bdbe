/*
 * Runs the search for the next road piece one judgement at a time. Reset ties it to a road and a
 * candidate list, Step or one of its two wrappers advances it, and GetChoicePrototype hands out
 * the first piece of the accepted chain. A judgement places the newest candidate at the end of the
 * one before it, tests it for overlap and feeds the verdict to the combination generator. Placed
 * footprints are cached by depth, so steps share the unchanged front of a chain.
 */
#include "RoadGeneration/RoadGeneratorChoiceEngine.h"

#include "RoadGeneration/RoadSection.h"

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

#include <string>

namespace velora {

void RoadGeneratorChoiceEngine::Reset(const std::vector<engine::Handle<RoadSection>>& currentPiecesInWorld,
                                      const std::vector<RoadSection*>& possibleChoicesInPreferenceOrder,
                                      int checkDepth) {
  _currentPiecesInWorld = &currentPiecesInWorld;
  _candidatePrototypes.clear();
  for (RoadSection* s : possibleChoicesInPreferenceOrder) _candidatePrototypes.emplace_back(s);
  _impossible = true; // until the new search is set up
  _combinationGenerator.Reset(static_cast<int>(possibleChoicesInPreferenceOrder.size()), checkDepth);
  if (_aligned.size() < static_cast<std::size_t>(checkDepth)) {
    _aligned.resize(static_cast<std::size_t>(checkDepth));
    _alignedBranch.resize(static_cast<std::size_t>(checkDepth));
  }
  // The same branch index may now mean another piece or start from another road end, so no cached
  // placement may be reused.
  std::fill(_alignedBranch.begin(), _alignedBranch.end(), -1);
  _stepsSinceReset = 0;
  _impossible = false;
  _wantOpenRoad = _openRoadPieces > 0 && _openRoadPiece;
}

void RoadGeneratorChoiceEngine::SetOpenRoadAhead(RoadSection* straight, int pieces) {
  _openRoadPiece = straight;
  _openRoadPieces = straight ? std::max(0, pieces) : 0;
}

bool RoadGeneratorChoiceEngine::IsSearching() const {
  return !_impossible && !_combinationGenerator.HasFoundSolution() && !_combinationGenerator.IsImpossible();
}

// Walks back from the newest piece past handles whose piece is gone; with no live piece the chain
// starts at the default pose, the origin.
TransformData RoadGeneratorChoiceEngine::GetFirstCandidateStartPoint() const {
  if (_currentPiecesInWorld)
    for (auto it = _currentPiecesInWorld->rbegin(); it != _currentPiecesInWorld->rend(); ++it)
      if (RoadSection* newest = it->get()) return newest->GetShape().End;
  return {};
}

// Keeps the leading placements whose branch is unchanged and rebuilds the rest, since each piece
// starts at the End of the one before. With state 0, 2 and cached branches 0, 1, depth 0 is kept
// and only depth 1 is placed again.
bool RoadGeneratorChoiceEngine::AlignCandidates(int depth) {
  const std::vector<int>& state = _combinationGenerator.GetState();
  int d = 0;
  while (d <= depth && _alignedBranch[static_cast<std::size_t>(d)] == state[static_cast<std::size_t>(d)]) ++d;
  for (; d <= depth; ++d) {
    RoadSection* prototype = _candidatePrototypes[static_cast<std::size_t>(state[static_cast<std::size_t>(d)])].get();
    if (!prototype) return false;
    const TransformData start = d == 0 ? GetFirstCandidateStartPoint() : _aligned[static_cast<std::size_t>(d - 1)].End;
    prototype->GetShape().GetTranslatedCopyInto(start, _aligned[static_cast<std::size_t>(d)]);
    _alignedBranch[static_cast<std::size_t>(d)] = state[static_cast<std::size_t>(d)];
  }
  // Deeper placements hang from an end that may have moved; left marked, an equal branch index
  // would later pass for a current one.
  for (std::size_t j = static_cast<std::size_t>(depth) + 1; j < _alignedBranch.size(); ++j) _alignedBranch[j] = -1;
  return true;
}

bool RoadGeneratorChoiceEngine::OverlapsRoadOrChain(const RoadSectionShape& shape, int chainPieces) const {
  if (_currentPiecesInWorld)
    for (const auto& handle : *_currentPiecesInWorld)
      if (RoadSection* laid = handle.get(); laid && shape.DoesOverlapWith(laid->GetShape())) return true;
  for (int d = 0; d < chainPieces; ++d)
    if (shape.DoesOverlapWith(_aligned[static_cast<std::size_t>(d)])) return true;
  return false;
}

// Lays copies of the straight piece end to end from the chain's last End and stops at the first
// that overlaps; the copies are not tested against each other. If the straight piece is gone, the
// demand counts as met.
bool RoadGeneratorChoiceEngine::HasOpenRoadAhead(int depth) {
  RoadSection* straight = _openRoadPiece.get();
  if (!straight) return true;
  TransformData at = _aligned[static_cast<std::size_t>(depth)].End;
  for (int k = 0; k < _openRoadPieces; ++k) {
    straight->GetShape().GetTranslatedCopyInto(at, _openRoadShape);
    if (OverlapsRoadOrChain(_openRoadShape, depth + 1)) return false;
    at = _openRoadShape.End;
  }
  return true;
}

void RoadGeneratorChoiceEngine::Step() {
  if (!IsSearching()) return;
  ++_statistics.steps;
  ++_stepsSinceReset;
  const int depth = std::max(0, _combinationGenerator.GetCurrentDepth());
  // A candidate whose prototype is gone cannot be placed and is rejected like an overlapping one.
  bool overlaps = !AlignCandidates(depth);
  if (!overlaps) overlaps = OverlapsRoadOrChain(_aligned[static_cast<std::size_t>(depth)], depth);
  // A whole chain must leave open road beyond it, while any chain may.
  const bool whole = depth == static_cast<int>(_combinationGenerator.GetState().size()) - 1;
  if (!overlaps && whole && _wantOpenRoad) overlaps = !HasOpenRoadAhead(depth);

  if (!overlaps) {
    _combinationGenerator.StepValid();
    return;
  }
  try {
    _combinationGenerator.StepInvalid();
  } catch (const DFSCombinationGenerator::OutOfCombinationsException&) {
    if (_wantOpenRoad) {
      // No chain has open road beyond it: search again for any chain.
      _wantOpenRoad = false;
      ++_statistics.searchesWithoutOpenRoad;
      // The state's size is the search depth, so the second pass covers the same chains.
      // _stepsSinceReset runs on, and longestSearch therefore counts both passes.
      _combinationGenerator.Reset(static_cast<int>(_candidatePrototypes.size()),
                                  static_cast<int>(_combinationGenerator.GetState().size()));
      std::fill(_alignedBranch.begin(), _alignedBranch.end(), -1);
      return;
    }
    engine::log::warning("No Choice Found!");
    ++_statistics.exhaustedSearches;
    _impossible = true;
  }
}

long RoadGeneratorChoiceEngine::StepWithin(std::chrono::nanoseconds budget) {
  if (!IsSearching()) return 0;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + budget;
  long steps = 0;
  do {
    Step();
    ++steps;
  } while (IsSearching() && Clock::now() < until);
  _statistics.backgroundSteps += steps;
  return steps;
}

void RoadGeneratorChoiceEngine::StepUntilChoiceIsFound() {
  long steps = 0;
  // At the cap the search is left unfinished, neither found nor impossible, and further steps can
  // resume it.
  while (IsSearching() && steps < MAX_ITERATIONS) {
    Step();
    ++steps;
  }
  if (steps > 0) {
    ++_statistics.forcedSearches;
    _statistics.longestForcedSearch = std::max(_statistics.longestForcedSearch, steps);
    if (engine::AppInfo::isDevelopmentBuild())
      engine::log::info("RoadGeneratorChoiceEngine force stepped " + std::to_string(steps) + " times.");
  }
  // Stands outside the check on steps so that a search finished in the background counts too.
  if (HasFoundChoice()) _statistics.longestSearch = std::max(_statistics.longestSearch, _stepsSinceReset);
}

bool RoadGeneratorChoiceEngine::HasFoundChoice() const {
  return !_impossible && _combinationGenerator.HasFoundSolution();
}

RoadSection& RoadGeneratorChoiceEngine::GetChoicePrototype() const {
  if (!HasFoundChoice()) throw NoChoiceFoundException();
  RoadSection* choice = _candidatePrototypes[static_cast<std::size_t>(_combinationGenerator.GetState()[0])].get();
  if (!choice) throw NoChoiceFoundException();
  return *choice;
}

} // namespace velora
