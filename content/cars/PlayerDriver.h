#pragma once
// Lets a person drive the car until the game's own steering input exists: the
// arrow keys (or A/D) steer, the throttle is held unless Down is pressed, Space
// pulls the handbrake; with a mouse or a finger, the pointer's distance from the
// middle of the screen steers. R puts the car back on the road it is over.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace velora {
class CarController;
class CarTracker;
} // namespace velora

namespace content {

class PlayerDriver : public engine::Component {
public:
  engine::Handle<velora::CarController> car;
  engine::Handle<velora::CarTracker> tracker;
  float keyboardSteerRate = 5.0f; /// per second, towards the held side
  float pointerRange = 0.6f;      /// [0, 1]: fraction of the half screen that gives full lock

  void update() override;
  void remapReferences(const engine::ObjectRemap& r) override;

private:
  void putBackOnRoad();
  float steering_ = 0.0f;
};

} // namespace content
