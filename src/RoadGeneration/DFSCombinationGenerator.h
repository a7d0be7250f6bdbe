#pragma once
// Enumerates sequences of `depth` branch indices depth first, in lexicographic
// order, never extending a rejected prefix. The client judges the newest element
// after every step (StepValid / StepInvalid), so a search can be spread over frames.
#include "RoadGeneration/IDFSCombinationGenerator.h"

#include <exception>
#include <vector>

namespace velora {

class DFSCombinationGenerator : public IDFSCombinationGenerator {
public:
  /// Every sequence has been rejected.
  class OutOfCombinationsException : public std::exception {
  public:
    const char* what() const noexcept override { return "out of combinations"; }
  };

  static constexpr int MAX_ITERATIONS = 10000;

  /// Throws std::out_of_range "Cannot have less than 1 branches" for branches <= 0,
  /// else "Cannot have less than one depth" for depth <= 0.
  DFSCombinationGenerator(int branches, int depth);
  /// The same as constructing anew, keeping the state buffer (no allocation when it fits).
  void Reset(int branches, int depth);

  /// The live state: entry d is the branch at depth d, -1 when unset; set entries form a prefix.
  std::vector<int>& GetState() override { return _state; }
  const std::vector<int>& GetState() const { return _state; }
  void SetState(std::vector<int> newState) override { _state = std::move(newState); }
  void StepInvalid() override;
  void StepValid() override;
  /// Index of the first -1 minus one; depth - 1 when full.
  int GetCurrentDepth() const override;
  /// The branch under judgement.
  int GetCurrentEnd() const override;
  bool HasFoundSolution() const override { return _atSolution; }
  bool IsImpossible() const { return _exhaustedSearch; }
  int Branches() const { return _nBranches; }
  int Depth() const { return _maxDepth; }

private:
  bool CanBacktrack() const;
  void Backtrack();

  std::vector<int> _state;
  int _maxDepth = 1;
  int _nBranches = 1;
  bool _atSolution = false;
  bool _exhaustedSearch = false;
};

} // namespace velora
