#pragma once
#include "engine/core/Bounds.h"

namespace velora {

class IRoadGenerator {
public:
  virtual ~IRoadGenerator() = default;
  /// Declared for callers that never came; the stage generator does not provide it.
  virtual engine::Bounds GetCurrentRoadBounds() = 0;
  virtual int GetSeed() = 0;
};

} // namespace velora
