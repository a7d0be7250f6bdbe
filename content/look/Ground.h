#pragma once
// A wide grass field under the scene that keeps itself under a target, so an
// endless road never runs off its edge. It is only scenery: nothing collides with it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

class GroundFollow : public engine::Component {
public:
  engine::Handle<engine::GameObject> target;
  float step = 100.0f; /// m; moves in whole steps so its pattern stays put
  float height = -0.4f; /// m

  void lateUpdate() override;
  void remapReferences(const engine::ObjectRemap& r) override;
};

engine::GameObject& addGround(engine::World& world, engine::GameObject& target);

} // namespace content
