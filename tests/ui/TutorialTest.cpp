// The tutorial scene: reaching the target grants the first-time bonus only once
// and keeps the coins at once; a crash before it starts the tutorial again, one
// after it does not; the first touch puts the steering hint away.
#include "app/SystemsFixture.h"
#include "app/ActiveScene.h"
#include "car/TouchInput.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "game/CarCollisionCheck.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "ui/TutorialController.h"
#include "ui/UISlide.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

// Load comes first in each test: the helpers below dereference what they find in the scene without
// a check.
struct Tutorial : ::testing::Test {
  testing_support::SystemsWorld systems;

  void Load() {
    engine::World& w = systems.world();
    // Load may run more than once on a world, so scenes and launch options are added only where
    // the tutorial scene is not yet registered.
    if (!w.sceneRegistry().find("Tutorial")) {
      content::registerScenes(w.sceneRegistry());
      w.addModule(std::make_unique<content::LaunchOptions>());
    }
    systems.system<PlayerInventory>();
    ASSERT_TRUE(w.loadScene("Tutorial"));
    Seconds(0.1f);
  }
  void Seconds(float s) {
    // Adding a half rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6. Without it a
    // product just under a whole number would lose a frame.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) systems.world().frame(1.0f / 60.0f);
  }
  // Looked up on each call, because a restarted tutorial has a new controller and a kept reference
  // would point at the old one.
  TutorialController& Controller() { return *systems.world().findObjectOfType<TutorialController>(); }
  void Score(int points) {
    // Sets the score directly, without driving; the frames after it let the controller notice.
    systems.world().findObjectOfType<ScoreController>()->score = ObfuscatedFloat(static_cast<float>(points));
    Seconds(0.1f);
  }
  int Coins() { return systems.system<PlayerInventory>().Coins().GetValue(); }
};

TEST_F(Tutorial, TheFirstTimeBonusComesOnceAndTheCoinsAreKeptAtOnce) {
  Load();
  Score(60); // 3 coins from the score
  EXPECT_TRUE(Controller().won);
  // The 3 coins from the score plus a first-time bonus of 100.
  EXPECT_EQ(Coins(), 103);
  EXPECT_TRUE(systems.system<PlayerInventory>().HasCompletedTutorial());
  systems.restart(); // killed before any scene change
  EXPECT_EQ(systems.system<PlayerInventory>().Coins().GetValue(), 103);
  Load();
  Score(60);
  EXPECT_EQ(Coins(), 106) << "a second time: the score's coins only";
}

TEST_F(Tutorial, ACrashRestartsTheTutorialOnlyBeforeTheWin) {
  Load();
  systems.world().findObjectOfType<CarCollisionCheck>()->GameOver();
  EXPECT_TRUE(Controller().restarting);
  Seconds(0.5f);
  // The flag is clear because this is another controller, from the scene loaded again.
  EXPECT_FALSE(Controller().restarting) << "a fresh tutorial";
  Score(60);
  systems.world().findObjectOfType<CarCollisionCheck>()->GameOver();
  EXPECT_FALSE(Controller().restarting) << "after the win a crash changes nothing";
  Seconds(0.5f);
  EXPECT_TRUE(Controller().won) << "the same scene";
}

TEST_F(Tutorial, OnlyTheFirstTouchPutsTheHintAway) {
  Load();
  TutorialController& c = Controller();
  ASSERT_TRUE(c.ti);
  c.ti->touched = true;
  systems.world().frame(1.0f / 60.0f);
  EXPECT_TRUE(c.firstTouch);
  EXPECT_EQ(c.steeringUI->goal, engine::Vec2(0.0f, 0.0f)) << "not yet: 0.1 s later";
  Seconds(0.2f);
  EXPECT_EQ(c.steeringUI->goal, engine::Vec2(0.0f, -1.0f));
  EXPECT_EQ(c.tutUI->goal, engine::Vec2(0.0f, 0.0f));
  // Brings the hint back to the centre, so a second hiding would show. The 0.3 s that follow
  // outlast the 0.1 s delay.
  c.steeringUI->SlideToCenter();
  c.ti->touched = true;
  Seconds(0.3f);
  EXPECT_EQ(c.steeringUI->goal, engine::Vec2(0.0f, 0.0f)) << "a later touch schedules nothing";
}

} // namespace
