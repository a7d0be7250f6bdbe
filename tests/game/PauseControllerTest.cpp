// Pausing: the time scale drops at once and ramps back in real time; focus loss
// pauses only during a run; Escape, P and the gamepad's start button toggle.
#include "game/PauseController.h"

#include "app/ActiveScene.h"
#include "app/MySceneManager.h"
#include "game/GameStateController.h"
#include "game/RunFixture.h"
#include "support/TestWorld.h"

#include "engine/core/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

struct PauseTest : ::testing::Test {
  testing_support::TestWorld world;
  PauseController* pause = nullptr;
  GameStateController* state = nullptr;
  engine::ScriptedInput* script = nullptr;
  int pauses = 0, resumes = 0;
  engine::Connection onPause, onResume;

  void Make(bool withRun) {
    if (withRun) {
      engine::GameObject& g = world.createObject("GameController");
      g.setTag("GameController");
      state = &g.addComponent<GameStateController>();
    }
    pause = &world.createObject("Pause").addComponent<PauseController>();
    onPause = pause->onPause.connect([this] { ++pauses; });
    onResume = pause->onResume.connect([this] { ++resumes; });
    auto input = std::make_unique<engine::ScriptedInput>();
    script = input.get();
    world.setInputBackend(std::move(input));
  }
  float Scale() const { return world.time().timeScale(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
  }
};

TEST_F(PauseTest, PauseIsImmediateAndResumeRampsOverOneRealSecond) {
  Make(true);
  Frames(1);
  pause->Pause();
  pause->Pause();
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(pause->paused);
  Frames(10);
  EXPECT_EQ(Scale(), 0.0f);
  pause->Resume();
  Frames(30);
  EXPECT_NEAR(Scale(), 0.5f, 1e-4f);
  pause->Pause(); // during the ramp: straight back to the pause value
  EXPECT_EQ(Scale(), 0.0f);
  pause->Resume();
  Frames(61);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(pauses, 3);
  EXPECT_EQ(resumes, 2);
}

TEST_F(PauseTest, LosingFocusPausesOnlyDuringARun) {
  Make(true);
  Frames(1);
  state->SetState(GameState::postGame);
  world.setApplicationFocus(false);
  EXPECT_FALSE(pause->paused);
  world.setApplicationFocus(true);
  state->SetState(GameState::inGame);
  world.setApplicationFocus(false);
  EXPECT_TRUE(pause->paused);
  world.setApplicationFocus(true); // regaining focus does not resume
  EXPECT_TRUE(pause->paused);
}

TEST_F(PauseTest, WithoutARunLosingFocusAlwaysPauses) {
  Make(false);
  Frames(1);
  world.setApplicationFocus(false);
  EXPECT_TRUE(pause->paused);
}

TEST_F(PauseTest, EscapeAndTheStartButtonToggle) {
  Make(true);
  script->keyDown(3, engine::Key::escape);
  script->keyUp(4, engine::Key::escape);
  script->gamepadButtonDown(10, engine::GamepadButton::start);
  Frames(3);
  EXPECT_TRUE(pause->paused);
  Frames(7);
  EXPECT_FALSE(pause->paused);
}

// The scene manager sets the time scale back to 1 when the change starts; the
// paused controller must not pull it down again during the slide.
TEST(PauseGoHomeTest, LeavingAPausedStageForTheMenuRunsAtFullSpeed) {
  runtest::SystemsRun run;
  ASSERT_NE(MySceneManager::Instance(run.world), nullptr);
  run.world.sceneRegistry().add("menu", [](engine::World&) {});
  PauseController* pause = nullptr;
  run.load("forest", [&pause](engine::World& w) { pause = &w.createObject("Pause").addComponent<PauseController>(); });
  ASSERT_NE(pause, nullptr);
  run.frames(2);
  pause->Pause();
  run.frames(2);
  pause->GoHome();
  run.frames(30);
  EXPECT_EQ(ActiveSceneName(run.world), "menu");
  EXPECT_EQ(run.world.time().timeScale(), 1.0f);
}

} // namespace
