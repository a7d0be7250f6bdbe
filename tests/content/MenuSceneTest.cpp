// The menu scene by keys, as a player without a touch screen uses it: the focus
// starts on the first stage and Enter plays it, moving the focus along the car
// strip picks the car, and Escape asks before quitting (Escape again stays).
// The open stats panel covers none of the colours on a phone's narrow showroom.
// Stage buttons show ownership: a price for a stage not owned, a lock without one
// while the car shown is not owned.
#include "app/SystemsFixture.h"
#include "content/Content.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"
#include "menu/CarStatsView.h"
#include "menu/CarView.h"
#include "menu/ColorSelector.h"
#include "menu/DailyEntry.h"
#include "menu/StageButton.h"
#include "menu/StagesView.h"
#include "game/StageConfig.h"
#include "replay/RunArchive.h"
#include "road/RoadGenerator.h"

#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
namespace menu = velora::VeloraMenuUI;

/// A returning player's menu, headless, its thumbnails made.
struct Menu {
  testing_support::SystemsWorld systems;
  World& world = systems.world();
  ScriptedInput* input = nullptr;
  menu::CarView* cars = nullptr;
  menu::StagesView* stages = nullptr;

  /// `owned`: a second car the player owns and drives.
  explicit Menu(const char* owned = nullptr) {
    auto& inventory = systems.system<velora::PlayerInventory>();
    inventory.SetHasCompletedTutorial(true);
    if (owned) {
      inventory.AddCar(*inventory.GetCarByName(owned));
      inventory.SetSelectedCarGroup(*inventory.GetCarByName(owned));
    }
    content::registerScenes(world.sceneRegistry());
    auto in = std::make_unique<ScriptedInput>();
    input = in.get();
    input->setScreenSize(540, 960);
    world.setInputBackend(std::move(in));
    EXPECT_TRUE(world.loadScene("menu"));
    run(2);
    cars = world.findObjectOfType<menu::CarView>();
    stages = world.findObjectOfType<menu::StagesView>();
    EXPECT_TRUE(cars && stages);
    for (int i = 0; i < 30 && cars && !cars->allSmallCarsCreated; ++i) run(1);
  }
  velora::PlayerInventory& inventory() { return systems.system<velora::PlayerInventory>(); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  void key(Key k) {
    const long n = world.time().frameCount() + 1;
    input->keyDown(n, k);
    input->keyUp(n + 1, k);
    run(3);
  }
  ui::Interface& ui() { return world.module<ui::Interface>(); }
  std::string scene() const { return world.activeScene() ? world.activeScene()->name() : ""; }
  GameObject* quitQuestion() { return world.find("QuitUI"); }
};

TEST(MenuScene, TheKeysStartOnTheFirstStageAndEnterPlaysIt) {
  Menu m;
  ASSERT_TRUE(m.cars->allSmallCarsCreated);
  ASSERT_FALSE(m.stages->buttons.empty());
  m.key(Key::down); // the first key shows where the focus is
  ASSERT_TRUE(m.ui().focusRingShown());
  EXPECT_EQ(m.ui().focused(), m.stages->buttons.front()->ButtonComponent());
  m.key(Key::enter);
  for (int i = 0; i < 120 && m.scene() != "forest"; ++i) m.run(1);
  EXPECT_EQ(m.scene(), "forest");
}

// The strip opens on the car the player drives and stays there: no other car is
// passed on the way (each would be shown, sounded and, if owned, selected).
// Today's challenge sits above the stages and plays on its stage and seed, whether
// the player owns that stage or not.
TEST(MenuScene, TheDailyEntryShowsTodaysStageAndPlaysItsSeed) {
  Menu m;
  auto* daily = m.world.findObjectOfType<menu::DailyEntry>();
  ASSERT_NE(daily, nullptr);
  const velora::DailyChallenge today = m.systems.system<velora::RunArchive>().TodaysChallenge();
  const velora::StageConfig* stage = velora::FindStageConfig(m.world, today.stage);
  ASSERT_NE(stage, nullptr) << today.stage;
  EXPECT_EQ(daily->stageText->text(), "DAILY: " + stage->displayName);
  EXPECT_EQ(daily->bestText->text(), "No run yet today");
  ASSERT_TRUE(daily->button->interactable());
  daily->button->press();
  m.run(120);
  EXPECT_TRUE(engine::equalsIgnoreCase(m.scene(), today.stage)) << m.scene();
  auto* road = m.world.findObjectOfType<velora::RoadGenerator>();
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->seed, static_cast<int>(today.seed));
}

TEST(MenuScene, OpensOnTheCarThePlayerDrives) {
  Menu m("kite");
  ASSERT_TRUE(m.cars->allSmallCarsCreated);
  for (int i = 0; i < 60; ++i) {
    m.run(1);
    ASSERT_EQ(m.cars->selected, 1) << "frame " << i;
  }
  EXPECT_EQ(m.inventory().SelectedCarGroup()->ApiName, "kite");
}

TEST(MenuScene, MovingTheFocusAlongTheStripPicksTheCar) {
  Menu m;
  ASSERT_GE(m.cars->nCars, 3);
  GameObject* second = m.world.find("Car " + m.cars->carSettings[1]->ApiName);
  ASSERT_NE(second, nullptr);
  m.ui().focus(second->getComponentInChildren<ui::Button>());
  m.run(60);
  EXPECT_EQ(m.cars->selected, 1);
  m.key(Key::right);
  m.run(60);
  EXPECT_EQ(m.cars->selected, 2) << "the next thumbnail to the right";
  m.key(Key::left);
  m.run(60);
  EXPECT_EQ(m.cars->selected, 1);
}

TEST(MenuScene, EscapeAsksBeforeQuittingAndEscapeAgainStays) {
  Menu m;
  EXPECT_EQ(m.quitQuestion(), nullptr);
  m.key(Key::escape);
  ASSERT_NE(m.quitQuestion(), nullptr);
  EXPECT_FALSE(m.world.quitRequested());
  m.key(Key::escape);
  EXPECT_EQ(m.quitQuestion(), nullptr);
  EXPECT_FALSE(m.world.quitRequested());
  EXPECT_EQ(m.scene(), "menu");
}

TEST(MenuScene, StageButtonsShowWhatIsOwnedAndWhatItCosts) {
  Menu m;
  auto button = [&](const char* apiName) -> menu::StageButton& {
    GameObject* o = m.world.find(std::string("Stage ") + apiName);
    EXPECT_NE(o, nullptr);
    return *o->getComponent<menu::StageButton>();
  };
  auto priceShown = [](menu::StageButton& b) { return b.PriceTag() && b.PriceTag()->activeSelf(); };
  // The owned car shown: the owned stage has its best and no price; the next its price and a lock.
  m.cars->SelectThumbnail(0);
  m.run(40);
  EXPECT_FALSE(priceShown(button("forest")));
  EXPECT_EQ(button("forest").HighScoreText()->text(), "0");
  EXPECT_TRUE(priceShown(button("wangan")));
  EXPECT_EQ(button("wangan").PriceText()->text(), "$2500");
  EXPECT_EQ(button("wangan").HighScoreText()->text(), "Locked");
  // A car not owned shown: no prices, every stage looks disabled, the lock stays.
  m.cars->SelectThumbnail(1);
  m.run(60);
  EXPECT_FALSE(priceShown(button("wangan")));
  EXPECT_FALSE(button("forest").interactable);
  EXPECT_EQ(button("wangan").HighScoreText()->text(), "Locked");
}

// On an upright phone the open panel would cover the last colours: they step aside
// while it is open, and come back under the car once it has gone.
TEST(MenuScene, TheOpenStatsPanelCoversNoColour) {
  Menu m;
  auto* colors = m.world.findObjectOfType<menu::ColorSelector>();
  menu::CarStatsView* stats = m.cars->carStatsView.get();
  ASSERT_TRUE(colors && stats);
  auto edges = [](const GameObject& o) {
    const auto c = o.getComponent<ui::RectTransform>()->worldCorners();
    return std::pair{c[0].x, c[2].x};
  };
  auto swatches = [&] {
    std::vector<std::pair<float, float>> out;
    for (const Transform* child : colors->transform().children())
      if (child->gameObject().activeSelf()) out.push_back(edges(child->gameObject()));
    return out;
  };
  m.run(60);
  const auto closed = swatches();
  ASSERT_GE(closed.size(), 3u);
  stats->Expand();
  m.run(90);
  const float panelLeft = edges(stats->gameObject()).first;
  for (const auto& [left, right] : swatches()) {
    EXPECT_LT(right, panelLeft);
    EXPECT_GE(left, 0.0f);
  }
  stats->Hide();
  m.run(90);
  const auto back = swatches();
  ASSERT_EQ(back.size(), closed.size());
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i].first, closed[i].first, 1.0f) << i;
}

} // namespace
