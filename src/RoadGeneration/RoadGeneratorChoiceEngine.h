#pragma once
// Picks the next road piece by a depth-first search over chains of candidates: a
// candidate is accepted only if `checkDepth` pieces can follow the road end without
// any footprint overlapping the laid road or an earlier piece of the chain. One
// Step() is one judgement, so the search can run in the background, as many steps a
// frame as a small time budget allows. Its outcome depends only on the road and the
// order of the candidates, never on how its steps are spread over frames.
//
// A chain of a few pieces can still lead into a pocket of the laid road that no
// later chain gets out of ("No Choice Found!", the road waits and the car catches
// up). So the search can also ask for open road beyond the chain: room for a run
// of straight pieces laid on from its end. A chain with that room is preferred;
// only when none has it is a chain without it taken, so asking never costs a
// piece the plain search would have laid.
#include "RoadGeneration/DFSCombinationGenerator.h"
#include "RoadGeneration/RoadSectionShape.h"

#include "engine/core/Handle.h"

#include <chrono>
#include <exception>
#include <vector>

namespace velora {

class RoadSection;

class RoadGeneratorChoiceEngine {
public:
  class NoChoiceFoundException : public std::exception {
  public:
    const char* what() const noexcept override { return "no choice found"; }
  };

  static constexpr int MAX_ITERATIONS = 10'000'000;

  /// What the searches cost so far, for reports and benchmarks.
  struct Statistics {
    long steps = 0;                ///< every judgement, background or forced
    long backgroundSteps = 0;      ///< those taken by StepWithin
    long forcedSearches = 0;       ///< forced searches that had to take at least one step
    long longestForcedSearch = 0;  ///< steps of the longest of them
    /// Steps of the longest search that ended in a choice, background and forced
    /// together: unlike the forced figures, the same whatever the time budget.
    long longestSearch = 0;
    long exhaustedSearches = 0;    ///< searches that ran out of candidates ("No Choice Found!")
    /// Searches that found no chain with open road ahead and took one without it.
    long searchesWithoutOpenRoad = 0;
  };

  /// A new search from the end of `currentPiecesInWorld` (kept by reference: the
  /// generator's own list), trying the candidates in the given order at every depth.
  /// Throws std::out_of_range without candidates or with a depth below 1; the engine
  /// then stays impossible until the next good reset.
  void Reset(const std::vector<engine::Handle<RoadSection>>& currentPiecesInWorld,
             const std::vector<RoadSection*>& possibleChoicesInPreferenceOrder, int checkDepth);
  /// From the next Reset on, prefer chains beyond whose end `pieces` copies of
  /// `straight` fit one after another; no piece or 0 turns it off.
  void SetOpenRoadAhead(RoadSection* straight, int pieces);
  void Step();
  /// Background progress: steps while the search goes on, at least one, until
  /// `budget` of steady-clock time has passed. Returns the steps taken.
  long StepWithin(std::chrono::nanoseconds budget);
  /// Steps until a choice is found or the search is exhausted (at most MAX_ITERATIONS).
  void StepUntilChoiceIsFound();
  bool HasFoundChoice() const;
  /// The candidate at depth 0 of the solution; throws NoChoiceFoundException without one.
  RoadSection& GetChoicePrototype() const;
  bool IsImpossible() const { return _impossible; }

  const DFSCombinationGenerator& CombinationGenerator() const { return _combinationGenerator; }
  const Statistics& GetStatistics() const { return _statistics; }

private:
  bool IsSearching() const;
  TransformData GetFirstCandidateStartPoint() const;
  /// Brings the aligned candidate footprints up to the current depth; false if a prototype is gone.
  bool AlignCandidates(int depth);
  /// Whether `shape` overlaps a laid piece or one of the chain's first `chainPieces`.
  bool OverlapsRoadOrChain(const RoadSectionShape& shape, int chainPieces) const;
  /// Whether the open road asked for fits beyond the chain's last piece, at `depth`.
  bool HasOpenRoadAhead(int depth);

  DFSCombinationGenerator _combinationGenerator{1, 1};
  const std::vector<engine::Handle<RoadSection>>* _currentPiecesInWorld = nullptr;
  std::vector<engine::Handle<RoadSection>> _candidatePrototypes;
  bool _impossible = true;
  engine::Handle<RoadSection> _openRoadPiece;
  int _openRoadPieces = 0;
  bool _wantOpenRoad = false; // this search still asks for open road ahead
  RoadSectionShape _openRoadShape; // reused for every piece of open road tested
  Statistics _statistics;
  long _stepsSinceReset = 0;

  // Aligned candidate footprints by depth, and the branch each was built for (-1:
  // stale). A step only rebuilds from the first depth whose branch changed.
  std::vector<RoadSectionShape> _aligned;
  std::vector<int> _alignedBranch;
};

} // namespace velora
