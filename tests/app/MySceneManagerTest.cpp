// Scene changes behind the sliding panel: timing in unscaled time, long frames,
// scenes on top, the notifications, and a scene name that does not exist.
#include "app/MySceneManager.h"
#include "app/SystemsFixture.h"
#include "audio/UISounds.h"
#include "engine/core/Log.h"
#include "game/ChangeScene.h"
#include "inventory/PlayerInventory.h"

#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
using engine::LogCapture;

constexpr float kFrame = 1.0f / 60.0f;

class MySceneManagerTest : public ::testing::Test {
protected:
  engine::Connection listening;
  MySceneManagerTest() {
    for (const char* name : {"menu", "forest", "settings"})
      world.sceneRegistry().add(name, [](engine::World& w) { w.createObject("scene content"); });
    world.loadScene("forest");
    world.frame(kFrame);
    manager = &w.system<MySceneManager>();
    listening = manager->onSceneChangeOldNew.connect([this](const std::string& from, const std::string& to) {
      heard.push_back(from + ">" + to);
    });
    settle();
  }
  /// Frames until the panel is idle and uncovered (at most two seconds).
  void settle() {
    for (int i = 0; i < 120 && (manager->animateDirection != 0 || world.isLoadPending()); ++i) world.frame(kFrame);
  }
  /// Frames until the panel stops covering; returns the unscaled seconds it took.
  float framesUntil(int direction) {
    float seconds = 0;
    for (int i = 0; i < 120 && manager->animateDirection == direction; ++i) {
      world.frame(kFrame);
      seconds += kFrame;
    }
    return seconds;
  }

  testing_support::SystemsWorld w;
  engine::World& world = w.world();
  MySceneManager* manager = nullptr;
  std::vector<std::string> heard;
};

TEST_F(MySceneManagerTest, SlidesTakeATenthOfASecondOfUnscaledTime) {
  for (float timeScale : {1.0f, 0.0f}) {
    world.time().setTimeScale(timeScale);
    manager->ChangeScene("settings", false); // on top keeps the time scale
    EXPECT_NEAR(framesUntil(-1), 0.1f, kFrame / 2) << timeScale;
    EXPECT_EQ(manager->PanelPosition(), 0.0f); // covering while the scene loads
    EXPECT_EQ(world.time().timeScale(), timeScale);
    world.frame(kFrame); // the load, at the start of the next frame, and the first step out
    ASSERT_EQ(manager->animateDirection, 1);
    EXPECT_NEAR(kFrame + framesUntil(1), 0.1f, kFrame / 2) << timeScale;
    EXPECT_EQ(manager->PanelPosition(), 1.0f);
  }
  // Leaving (replacing) restores the time scale.
  world.time().setTimeScale(0.0f);
  manager->ChangeScene("menu", true);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(MySceneManagerTest, ThePanelIsAnImageAboveEverythingThatCoversTheScreenWhileLoading) {
  auto& ui = world.module<engine::ui::Interface>();
  engine::ui::Image* panel = manager->panelImage.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject().name(), "SceneTransistionPanel");
  const engine::Vec2 middle(world.input().screenWidth * 0.5f, world.input().screenHeight * 0.5f);
  EXPECT_FALSE(panel->enabled()) << "off screen while idle";
  EXPECT_EQ(ui.raycast(middle), nullptr);
  manager->ChangeScene("menu");
  framesUntil(-1);
  EXPECT_EQ(manager->panelRect->anchoredPosition().x, 0.0f);
  EXPECT_TRUE(panel->enabled());
  ui.layout();
  EXPECT_EQ(ui.raycast(middle), &panel->gameObject()) << "it takes the touches while it covers the screen";
  settle();
  EXPECT_EQ(manager->panelRect->anchoredPosition().x, 800.0f);
  EXPECT_FALSE(panel->enabled());
}

TEST_F(MySceneManagerTest, CompletingTheTutorialPaysOnceAndGoesToTheMenu) {
  auto& inventory = w.system<PlayerInventory>();
  for (int pass = 0; pass < 2; ++pass) {
    manager->ChangeScene("forest");
    settle();
    // The tutorial's button belongs to its scene.
    world.createObject("Buttons").addComponent<ChangeScene>().CompleteTutorial(100);
    settle();
    EXPECT_EQ(manager->ActiveSceneName(), "menu") << pass;
    EXPECT_TRUE(inventory.HasCompletedTutorial());
    EXPECT_EQ(inventory.Coins().GetValue(), 100) << "the bonus is paid the first time only";
  }
}

TEST_F(MySceneManagerTest, PanelEasesBetweenTheEdges) {
  EXPECT_EQ(MySceneManager::PanelAnchoredPosition(-1.0f).x, -800.0f);
  EXPECT_EQ(MySceneManager::PanelAnchoredPosition(0.0f).x, 0.0f);
  EXPECT_NEAR(MySceneManager::PanelAnchoredPosition(0.5f).x, 400.0f, 1e-3f);
  EXPECT_NEAR(MySceneManager::PanelAnchoredPosition(-0.25f).x, -800.0f * (0.5f - 0.5f * std::cos(0.25f * engine::math::kPi)), 1e-3f);
  EXPECT_EQ(MySceneManager::PanelAnchoredPosition(1.0f).x, 800.0f);
}

TEST_F(MySceneManagerTest, ALongFrameDoesNotAdvanceTheSlide) {
  manager->ChangeScene("menu");
  world.frame(kFrame);
  const float t = manager->t;
  world.frame(0.6f); // a load hitch
  EXPECT_EQ(manager->t, t);
  world.frame(0.4f); // long, but not a hitch: capped like every frame, it finishes the slide
  EXPECT_EQ(manager->animateDirection, 0);
}

TEST_F(MySceneManagerTest, SettingsOnTopAndBackNotifyThreeTimes) {
  int oneShot = 0, every = 0;
  auto keep2 = manager->onSceneChangeOneShot.connect([&] { ++oneShot; });
  auto keep3 = manager->onSceneChange.connect([&] { ++every; });
  manager->ChangeScene("settings", false);
  settle();
  ASSERT_EQ(heard, (std::vector<std::string>{"forest>settings"}));
  EXPECT_EQ(world.loadedScenes().size(), 2u); // the stage stays beneath
  manager->UnloadScene();
  settle();
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard.back(), "settings>forest");
  EXPECT_EQ(manager->ActiveSceneName(), "forest");
  EXPECT_EQ(world.loadedScenes().size(), 1u);
  EXPECT_EQ(oneShot, 1);
  EXPECT_EQ(every, 3);
}

TEST_F(MySceneManagerTest, EveryChangeSavesTheRecord) {
  w.system<PlayerInventory>().Coins().SetValue(4321);
  manager->ChangeScene("menu");
  settle();
  w.restart(); // a new start reads what the change saved, not what the quit wrote
  EXPECT_EQ(w.system<PlayerInventory>().Coins().GetValue(), 4321);
}

TEST_F(MySceneManagerTest, ChangesAndUnloadsPlayTheSceneChangeSound) {
  w.system<UISounds>().verbose = true;
  LogCapture log;
  manager->ChangeScene("settings", false);
  settle();
  manager->UnloadScene();
  settle();
  EXPECT_EQ(log.count("Playing sound: sceneChange"), 2);
}

TEST_F(MySceneManagerTest, AnUnknownSceneLeavesThePlayerWhereTheyWere) {
  LogCapture log;
  manager->ChangeScene("no such stage");
  settle();
  EXPECT_TRUE(log.contains("MySceneManager: there is no scene \"no such stage\"; staying in \"forest\"",
                           engine::LogLevel::error));
  EXPECT_EQ(manager->animateDirection, 0);
  EXPECT_EQ(manager->PanelPosition(), 1.0f); // slid away, not over the screen
  EXPECT_EQ(manager->ActiveSceneName(), "forest");
  EXPECT_TRUE(heard.empty());
  manager->ChangeScene("menu"); // and the next change works
  settle();
  EXPECT_EQ(heard, (std::vector<std::string>{"forest>menu"}));
}

TEST_F(MySceneManagerTest, UnloadingTheOnlySceneFallsBackToTheDefault) {
  manager->UnloadScene();
  settle();
  EXPECT_EQ(manager->ActiveSceneName(), "menu");
  EXPECT_EQ(heard.back(), "forest>menu");
}

} // namespace
