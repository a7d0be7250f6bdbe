#pragma once
// Frame clocks. The world advances them; components read them.

namespace engine {

class Time {
public:
  /// s; the physics step.
  static constexpr float kFixedDeltaTime = 1.0f / 60.0f;
  /// s; a longer real frame is cut to this, so one frame runs at most 20 steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  /// s, scaled; reads as the step length inside a physics step.
  float deltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
  /// s, real, capped like the scaled one.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// s, the real length of the frame without the cap, so a long hitch can be told apart.
  float realDeltaTime() const { return realDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  /// [0, ...); 0 stops physics steps and scaled waits.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// s of game time since start (scaled).
  double time() const { return time_; }
  /// s of real time since start.
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  long frameCount() const { return frameCount_; }
  /// Drops the part of a step that earlier frames left over, so the steps of what
  /// follows do not depend on what came before (a run that must replay exactly).
  void clearStepAccumulator() { accumulator_ = 0; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

private:
  friend class World;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float realDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  long frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

} // namespace engine
