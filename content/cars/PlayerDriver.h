#pragma once
// Lets a person drive the car until the game's own steering input exists: the
// pointer (the first touch, else the held main mouse button) steers by its
// distance from the middle of the screen. The arrow keys, A/D and a gamepad steer
// through the same path, by moving the input back end's virtual finger. The
// throttle is held unless Down is pressed, Space pulls the handbrake, R puts the
// car back on the road it is over.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace velora {
class CarController;
class CarTracker;
} // namespace velora

namespace content {

struct PlayerDriverSettings {
  engine::Handle<velora::CarController> car;
  engine::Handle<velora::CarTracker> tracker;
  /// [0, 1]: fraction of the half screen that gives full lock; the game's default
  /// steering slider is as wide.
  float pointerRange = 0.889f;
};

class PlayerDriver : public engine::WithSettings<engine::Component, PlayerDriverSettings> {
public:
  void update() override;

private:
  void putBackOnRoad();
};

} // namespace content
