#pragma once
#include "RoadGeneration/TransformData.h"

namespace velora {

class RoadSection;
class RoadSectionShape;

/// What the road generator needs of a piece.
class IRoadSection {
public:
  virtual ~IRoadSection() = default;
  virtual const RoadSectionShape& GetShape() = 0;
  virtual void AlignByStartPoint(const TransformData& newStartPoint) = 0;
  virtual RoadSection& Clone() = 0;
};

} // namespace velora
