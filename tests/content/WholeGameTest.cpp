// The whole game from a first start, tapped through as a player would: the real
// scenes headless, synthetic touches on the real buttons at the rectangles the
// layout gave them. First start, the intro skipped, the tutorial won (driven by
// the autopilot's hand), the menu with the tutorial's coins, a run on forest,
// the game over, the coins banked in the menu, a car bought and coloured, a
// stage bought, quitting from the menu; a second start keeps all of it.
#include "app/SystemsFixture.h"
#include "car/CarController.h"
#include "car/CarInputController.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "content/cars/Autopilot.h"
#include "content/common/AutopilotSkill.h"
#include "game/GameStateController.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"
#include "menu/CarView.h"
#include "menu/Controller.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace engine;
using velora::PlayerInventory;

constexpr float kFrame = 1.0f / 60.0f;

/// The game as the program starts it headless with no scene named, on a data folder.
class Game {
public:
  explicit Game(const std::filesystem::path& folder) {
    world_ = std::make_unique<World>();
    addEngineServices(*world_, {folder});
    content::installGameSystems(*world_, testing_support::testSystemsConfig()).CreateSystems();
    auto& launch = world_->addModule(std::make_unique<content::LaunchOptions>());
    launch.seed = 1;
    launch.autopilot = content::AutopilotSkill::skilled();
    launch.output = &report_;
    content::registerScenes(world_->sceneRegistry());
    auto in = std::make_unique<ScriptedInput>();
    input_ = in.get();
    input_->setScreenSize(540, 960);
    world_->setInputBackend(std::move(in));
    EXPECT_TRUE(world_->loadScene("menu"));
    run(2);
  }

  World& world() { return *world_; }
  PlayerInventory& inventory() { return *PlayerInventory::Instance(*world_); }
  std::string scene() const { return world_->activeScene() ? world_->activeScene()->name() : std::string(); }

  void run(int frames) {
    for (int i = 0; i < frames && !world_->quitRequested(); ++i) world_->frame(kFrame);
  }
  /// Runs until `done` holds; false when it did not within `maxFrames`.
  bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world_->frame(kFrame);
    }
    return done();
  }
  /// Runs until that scene is the active one, and a few frames more to show it.
  bool reach(const std::string& name, int maxFrames = 600) {
    if (!runUntil([&] { return scene() == name; }, maxFrames)) return false;
    run(5);
    return true;
  }

  /// A finger down and up at a point (pixels, from the bottom left); the frames pass.
  void tapAt(Vec2 at) {
    const long n = world_->time().frameCount() + 1;
    input_->touchDown(n, 0, at);
    input_->touchUp(n + 2, 0);
    run(4);
  }
  /// Taps the middle of an element shown now.
  void tap(GameObject& element) {
    auto c = ui::rectOf(element).worldCorners();
    tapAt(Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f));
  }
  /// Taps the button of that name; false when none is shown.
  bool tap(const std::string& name) {
    GameObject* o = world_->find(name);
    if (!o || !o->getComponent<ui::Button>()) return false;
    tap(*o);
    return true;
  }
  void key(Key k) {
    const long n = world_->time().frameCount() + 1;
    input_->keyDown(n, k);
    input_->keyUp(n + 1, k);
    run(3);
  }

private:
  std::unique_ptr<World> world_;
  ScriptedInput* input_ = nullptr;
  std::ostringstream report_;
};

/// The autopilot's hand on the tutorial's car, as on a stage.
void driveTheTutorial(World& world) {
  GameObject* car = world.findWithTag("Car");
  ASSERT_NE(car, nullptr);
  auto* generator = world.findObjectOfType<velora::RoadGenerator>();
  auto* input = world.findObjectOfType<velora::CarInputController>();
  ASSERT_TRUE(generator && input);
  auto& pilot = world.createObject("Autopilot").addComponent<content::Autopilot>();
  pilot.generator = *generator;
  pilot.car = car->getComponent<velora::CarController>();
  pilot.tracker = car->getComponent<velora::CarTracker>();
  pilot.input = *input;
  pilot.skill = content::AutopilotSkill::skilled();
  pilot.seed = 3;
}

int shownCoins(World& world) {
  GameObject* counter = world.find("MenuUI");
  if (!counter) return -1;
  auto* lerp = counter->getComponentInChildren<velora::TextNumberLerp>();
  return lerp && lerp->_text ? std::stoi(lerp->_text->text()) : -1;
}

TEST(WholeGame, FromAFirstStartToABoughtCarAndStageAndBackAgain) {
  testing_support::TempFolder data;
  int coinsAfterTutorial = 0, coinsAfterRun = 0, forestBest = 0;
  std::string bought;
  {
    Game game(data.path());
    // A first start goes through the intro; a tap skips it.
    ASSERT_TRUE(game.reach("IntroCutscene")) << game.scene();
    game.run(30);
    game.tapAt(Vec2(270.0f, 480.0f));
    ASSERT_TRUE(game.reach("Tutorial")) << game.scene();
    EXPECT_FALSE(game.inventory().HasCompletedTutorial());

    driveTheTutorial(game.world());
    ASSERT_TRUE(game.runUntil([&] { return game.inventory().HasCompletedTutorial(); }, 60 * 90)) << "the tutorial is not won";
    // The hand lets go; the result card rises.
    if (GameObject* pilot = game.world().find("Autopilot")) game.world().destroy(*pilot);
    game.run(90);
    ASSERT_TRUE(game.tap("ContinueButton"));
    ASSERT_TRUE(game.reach("menu")) << game.scene();
    coinsAfterTutorial = game.inventory().Coins().GetValue();
    EXPECT_GE(coinsAfterTutorial, 100) << "the tutorial's first-time coins";
    game.run(30);
    EXPECT_EQ(game.scene(), "menu") << "a player who has done the tutorial stays in the menu";
    EXPECT_EQ(shownCoins(game.world()), coinsAfterTutorial);

    // A run on forest, the autopilot at the wheel, until its crash.
    ASSERT_TRUE(game.runUntil([&] { return game.world().find("Stage forest") != nullptr; }, 120));
    ASSERT_TRUE(game.tap("Stage forest"));
    ASSERT_TRUE(game.reach("forest")) << game.scene();
    auto* state = game.world().findObjectOfType<velora::GameStateController>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return state->State() == velora::GameState::postGame; }, 60 * 240)) << "no crash";
    // The autopilot's finger lifts; the game-over card rises.
    if (auto* pilot = game.world().findObjectOfType<content::Autopilot>()) game.world().destroy(pilot->gameObject());
    game.run(120);
    const int earned = game.inventory().LastRunSummary.CoinsEarnedNoBonus.GetValue() +
                       game.inventory().LastRunSummary.HighScoreBonusCoins.GetValue();
    ASSERT_TRUE(game.tap("MenuButton"));
    ASSERT_TRUE(game.reach("menu")) << game.scene();
    game.run(60);
    coinsAfterRun = game.inventory().Coins().GetValue();
    forestBest = game.inventory().GetHighScore("forest");
    EXPECT_GT(forestBest, 0);
    EXPECT_EQ(coinsAfterRun, coinsAfterTutorial + earned) << "the run's coins are banked once";
    EXPECT_EQ(shownCoins(game.world()), coinsAfterRun);

    // Savings from earlier play, enough for the next car and the next stage to the coin.
    auto* cars = game.world().findObjectOfType<velora::VeloraMenuUI::CarView>();
    ASSERT_NE(cars, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return cars->allSmallCarsCreated; }, 60));
    velora::CarFamily& next = *cars->carSettings.at(1);
    bought = next.ApiName;
    const int price = next.Cost + 2500; // the car and wangan
    game.inventory().Coins().SetValue(price);
    ASSERT_TRUE(game.tap("Car " + bought));
    ASSERT_TRUE(game.runUntil([&] { return cars->selected == 1; }, 120));
    game.run(30);
    ASSERT_TRUE(game.tap("BuyButton"));
    game.run(10);
    EXPECT_TRUE(game.inventory().OwnsCar(bought));
    EXPECT_EQ(game.inventory().Coins().GetValue(), 2500);
    EXPECT_EQ(game.inventory().SelectedCarGroup(), &next) << "the bought car is the one driven";
    game.run(40); // the colours slide in
    ASSERT_TRUE(game.tap("ColorButton1"));
    EXPECT_EQ(game.inventory().GetCarColorIndex(bought), 1);

    ASSERT_TRUE(game.tap("Stage wangan"));
    game.run(5);
    EXPECT_TRUE(game.inventory().OwnsStage("wangan"));
    EXPECT_EQ(game.inventory().Coins().GetValue(), 0);

    // Escape asks; the quit button ends the game.
    game.key(Key::escape);
    ASSERT_NE(game.world().find("QuitUI"), nullptr);
    EXPECT_EQ(game.scene(), "menu");
    ASSERT_TRUE(game.tap("QuitButton"));
    EXPECT_TRUE(game.world().quitRequested());
  }
  // A second start: straight to the menu, with everything the first one did.
  Game again(data.path());
  again.run(30);
  EXPECT_EQ(again.scene(), "menu");
  PlayerInventory& p = again.inventory();
  EXPECT_TRUE(p.HasCompletedTutorial());
  EXPECT_EQ(p.Coins().GetValue(), 0);
  EXPECT_TRUE(p.OwnsCar(bought));
  EXPECT_TRUE(p.OwnsStage("wangan"));
  EXPECT_EQ(p.GetCarColorIndex(bought), 1);
  EXPECT_EQ(p.GetHighScore("forest"), forestBest);
  ASSERT_NE(p.SelectedCarGroup(), nullptr);
  EXPECT_EQ(p.SelectedCarGroup()->ApiName, bought);
}

} // namespace
