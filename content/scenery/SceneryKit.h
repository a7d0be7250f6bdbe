#pragma once
// A stage's scenery: the prop templates that may stand at a road piece's anchors
// (outside the walls) and on its verges, with their weights, and the seed their
// placement grows from. Every laid piece reads it through its PieceScenery.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

namespace content {

/// The child of a lamp prop that lights the road after dark.
inline constexpr const char* kLightPoolName = "Light Pool";

struct SceneryKitSettings {
  struct Slot {
    engine::Handle<engine::GameObject> prop; ///< an inactive template
    float weight = 1.0f;
    /// m outward from the anchor, drawn between the two.
    float setbackMin = 0.0f, setbackMax = 0.0f;
  };

  /// Beside the road, one draw per anchor: a slot, or nothing with `emptyWeight`.
  std::vector<Slot> outside;
  float emptyWeight = 1.0f;
  /// On the verge, at an anchor with `vergeChance`.
  std::vector<Slot> verge;
  float vergeChance = 0.0f;
  /// m from an anchor in towards the road to the middle of its verge.
  float vergeInset = 0.0f;
  /// m along the road by which a prop may stray from its anchor, either way.
  float alongJitter = 3.0f;
  int seed = 0;
};

class SceneryKit : public engine::WithSettings<engine::Component, SceneryKitSettings> {
public:
  /// The seed of the piece numbered n.
  int PieceSeed(int n) const;
};

} // namespace content
