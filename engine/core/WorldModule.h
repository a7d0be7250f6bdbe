#pragma once
// A service attached to a world (physics, renderer, audio, preferences...). The
// world calls the hooks at fixed points of the frame and owns the module.

namespace engine {

class WorldModule {
public:
  virtual ~WorldModule() = default;
  /// Frame phase 2, right after input is sampled (the interface routes pointers here).
  virtual void afterInput() {}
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
