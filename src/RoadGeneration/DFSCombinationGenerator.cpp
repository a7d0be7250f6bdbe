/*
 * Walks a tree of branch choices like an odometer whose unset digits are -1. Accepting the newest
 * entry opens the next depth or, when the state is full, marks a solution; rejecting it moves to
 * the next branch or carries back to a shallower depth.
 */
#include "RoadGeneration/DFSCombinationGenerator.h"

#include <algorithm>
#include <stdexcept>

namespace velora {

DFSCombinationGenerator::DFSCombinationGenerator(int branches, int depth) { Reset(branches, depth); }

void DFSCombinationGenerator::Reset(int branches, int depth) {
  // Both checks precede any change, so a throw leaves the previous search intact.
  if (branches <= 0) throw std::out_of_range("Cannot have less than 1 branches");
  if (depth <= 0) throw std::out_of_range("Cannot have less than one depth");
  _nBranches = branches;
  _maxDepth = depth;
  _state.assign(static_cast<std::size_t>(depth), -1);
  _state[0] = 0;
  _atSolution = false;
  _exhaustedSearch = false;
}

int DFSCombinationGenerator::GetCurrentDepth() const {
  auto it = std::find(_state.begin(), _state.end(), -1);
  if (it == _state.end()) return static_cast<int>(_state.size()) - 1;
  return static_cast<int>(it - _state.begin()) - 1;
}

int DFSCombinationGenerator::GetCurrentEnd() const {
  if (_state.empty()) return -1;
  return _state[static_cast<std::size_t>(std::max(0, GetCurrentDepth()))];
}

void DFSCombinationGenerator::StepValid() {
  if (_state.back() == -1) {
    _state[static_cast<std::size_t>(GetCurrentDepth() + 1)] = 0;
  } else {
    _atSolution = true;
  }
}

void DFSCombinationGenerator::StepInvalid() {
  // Rejecting a found solution clears the mark, so the search can go on past it.
  _atSolution = false;
  int& current = _state[static_cast<std::size_t>(std::max(0, GetCurrentDepth()))];
  if (current >= _nBranches - 1) {
    Backtrack();
  } else {
    ++current;
  }
}

bool DFSCombinationGenerator::CanBacktrack() const { return std::max(0, GetCurrentDepth()) > 0; }

void DFSCombinationGenerator::Backtrack() {
  int i = std::max(0, GetCurrentDepth());
  ++_state[static_cast<std::size_t>(i)];
  // With 3 branches, [0, 2, 2] carries twice and becomes [1, -1, -1]. When depth 0 overflows, its
  // entry stays at _nBranches, which is no valid branch.
  for (int passes = 0; _state[static_cast<std::size_t>(i)] >= _nBranches && passes < MAX_ITERATIONS; ++passes) {
    if (!CanBacktrack()) {
      _exhaustedSearch = true;
      throw OutOfCombinationsException();
    }
    _state[static_cast<std::size_t>(i)] = -1;
    --i;
    ++_state[static_cast<std::size_t>(i)];
  }
}

} // namespace velora
