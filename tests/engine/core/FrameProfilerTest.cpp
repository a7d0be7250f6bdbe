// The frame profiler charges each callback to its phase and component type, and
// a world without one times nothing.
#include "engine/core/FrameProfiler.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace engine;
using Phase = FrameProfiler::Phase;

// sleep_for waits at least the time given, so the tests can rely on lower bounds but not on upper
// ones.
struct SlowUpdate : Component {
  void update() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};
struct SlowStep : Component {
  void physicsStep() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

TEST(FrameProfiler, ChargesCallbacksToTheirPhaseAndType) {
  World world;
  GameObject& o = world.createObject("o");
  o.addComponent<SlowUpdate>();
  o.addComponent<SlowStep>();
  FrameProfiler profiler;
  world.frame(1.0f / 60.0f); // created and started before timing
  world.setProfiler(&profiler);
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
  // Detached before a fourth frame, which must not be counted: the profiler stays at 3.
  world.setProfiler(nullptr);
  world.frame(1.0f / 60.0f);

  EXPECT_EQ(profiler.frames(), 3);
  // Three frames of at least 2 ms each. The type has no physicsStep of its own, so that phase must
  // show exactly zero for it.
  EXPECT_GE(profiler.secondsOf<SlowUpdate>(Phase::update), 0.006);
  EXPECT_EQ(profiler.secondsOf<SlowUpdate>(Phase::physicsStep), 0.0);
  EXPECT_GE(profiler.secondsOf<SlowStep>(Phase::physicsStep), 0.003);
  EXPECT_GE(profiler.seconds(Phase::update), profiler.secondsOf<SlowUpdate>(Phase::update));
  // The frame total includes both sleeps, 6 ms of updates and 3 ms of physics steps.
  EXPECT_GE(profiler.frameSeconds(), 0.009);
  profiler.reset();
  EXPECT_EQ(profiler.frameSeconds(), 0.0);
  EXPECT_EQ(profiler.secondsOf<SlowUpdate>(Phase::update), 0.0);
}

} // namespace
