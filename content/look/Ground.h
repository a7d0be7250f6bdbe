#pragma once
// A wide field under the scene that keeps itself under a target, so an endless road
// never runs off its edge. It also catches a car that leaves the road: its collider
// lies on the ground layer, which no wheel ray reaches and which carries no surface,
// so a car on it counts as airborne and scores nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

struct StageLook;

/// m: the field's height, a little under the road; scenery beside the road stands on it.
inline constexpr float kGroundHeight = -0.4f;

struct GroundFollowSettings {
  engine::Handle<engine::GameObject> target;
  float step = 100.0f; /// m; moves in whole steps so its pattern stays put
  float height = kGroundHeight; /// m
};

class GroundFollow : public engine::WithSettings<engine::Component, GroundFollowSettings> {
public:
  void lateUpdate() override;
};

/// The field in the daylight look's colours.
engine::GameObject& addGround(engine::World& world, engine::GameObject& target);
engine::GameObject& addGround(engine::World& world, engine::GameObject& target, const StageLook& look);

} // namespace content
