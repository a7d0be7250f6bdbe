#pragma once
// A service attached to a world (physics, renderer, audio, preferences...). The
// world calls the hooks at fixed points of the frame and owns the module.

namespace engine {

class WorldModule {
public:
  virtual ~WorldModule() = default;
  /// After every component's physicsStep: advance the simulation by dt.
  virtual void stepSimulation(float /*dt*/) {}
  /// After stepSimulation: deliver what the step collected (contacts).
  virtual void dispatchStepEvents() {}
  /// Frame phase 8.
  virtual void render() {}
  /// After the frame's destruction phase.
  virtual void endOfFrame() {}
};

} // namespace engine
