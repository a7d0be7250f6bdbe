#pragma once
#include <vector>

namespace velora {

/// A depth-first enumeration of fixed-length sequences of branch indices, advanced
/// one judgement at a time by its client.
class IDFSCombinationGenerator {
public:
  virtual ~IDFSCombinationGenerator() = default;
  virtual std::vector<int>& GetState() = 0;
  virtual void SetState(std::vector<int> newState) = 0;
  virtual void StepInvalid() = 0;
  virtual void StepValid() = 0;
  virtual int GetCurrentDepth() const = 0;
  virtual int GetCurrentEnd() const = 0;
  virtual bool HasFoundSolution() const = 0;
};

} // namespace velora
