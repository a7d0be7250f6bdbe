#pragma once
// A prop that stands still until the car touches it: its body is held (kinematic)
// from creation, and handed to physics when a collider whose object carries
// `acceptTag` enters its trigger.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class RigidBody;
}

namespace velora {

struct EnablePhysicsUponTriggerSettings {
  std::string acceptTag = "Car";
};

class EnablePhysicsUponTrigger : public engine::WithSettings<engine::Component, EnablePhysicsUponTriggerSettings> {
public:
  bool Released() const;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  engine::Handle<engine::RigidBody> _body;
};

} // namespace velora
