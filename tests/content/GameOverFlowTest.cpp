// The game-over screen as a player uses it, headless, with taps on the real
// buttons found by their rectangles: a long run crashes, the continue offer is
// watched to its end and the run goes on; the second crash offers double coins,
// watched too, then the menu. The coins are doubled once and kept. A skipped
// advertisement gives neither reward. The same screens walked by keys and a
// gamepad, and the pause button, which a finger presses without steering.
#include "app/SystemsFixture.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "game/CarCollisionCheck.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "services/AdManager.h"
#include "services/DesktopAdService.h"

#include "car/CarInputController.h"
#include "game/PauseController.h"

#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace velora;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 540, kHeight = 960;

struct Flow {
  testing_support::SystemsWorld systems;
  engine::ScriptedInput* input = nullptr;
  engine::World& world = systems.world();

  Flow() {
    content::registerScenes(world.sceneRegistry());
    world.sceneRegistry().add("menu", [](engine::World&) {}, "a stand-in for the menu");
    world.addModule(std::make_unique<content::LaunchOptions>());
    auto in = std::make_unique<engine::ScriptedInput>();
    input = in.get();
    input->setScreenSize(kWidth, kHeight);
    world.setInputBackend(std::move(in));
    world.input().screenWidth = kWidth;
    world.input().screenHeight = kHeight;
    Inventory().SetCoins(ObfuscatedInt(100));
    EXPECT_TRUE(world.loadScene("forest"));
    Frames(1);
  }
  PlayerInventory& Inventory() { return systems.system<PlayerInventory>(); }
  DesktopAdService& Ads() { return *world.findObjectOfType<DesktopAdService>(); }
  GameController& Game() { return *world.findObjectOfType<GameController>(); }
  GameState State() { return Game().StateController()->State(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  /// A crash after `runSeconds` of run with a score worth `coins` coins.
  void CrashAfter(float runSeconds, int points) {
    Game()._timeInRun = runSeconds;
    world.findObjectOfType<ScoreController>()->score = ObfuscatedFloat(static_cast<float>(points));
    world.findObjectOfType<CarCollisionCheck>()->GameOver();
    Seconds(1.0f); // the card rises into place
  }
  /// The centre of an active element named so, in screen pixels; false when there is none.
  bool Find(const char* name, engine::Vec2& at) {
    engine::GameObject* o = world.find(name);
    if (!o || !o->activeInHierarchy()) return false;
    auto* rect = o->getComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    auto c = rect->worldCorners();
    at = engine::Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    return at.x > 0 && at.y > 0 && at.x < kWidth && at.y < kHeight;
  }
  /// A key pressed in one frame and let go in the next.
  void Key(engine::Key k) {
    const long f = world.time().frameCount() + 1;
    input->keyDown(f, k);
    input->keyUp(f + 1, k);
    Frames(3);
  }
  void Pad(engine::GamepadButton b) {
    const long f = world.time().frameCount() + 1;
    input->gamepadButtonDown(f, b);
    input->gamepadButtonUp(f + 1, b);
    Frames(3);
  }
  /// The name of what the keys have the focus on, or "".
  std::string Focused() {
    engine::ui::Selectable* s = world.module<engine::ui::Interface>().focused();
    return s ? s->gameObject().name() : std::string();
  }
  /// A finger's tap on the element: down in one frame, up in the next.
  void Tap(const char* name) {
    engine::Vec2 at;
    ASSERT_TRUE(Find(name, at)) << name << " is not on screen";
    const long f = world.time().frameCount() + 1;
    input->touchDown(f, 7, at);
    input->touchUp(f + 1, 7);
    Frames(3);
  }
};

TEST(GameOverFlow, WatchedAdsContinueTheRunThenDoubleItsCoinsOnce) {
  Flow flow;
  flow.Seconds(2.0f); // the first advertisement loads
  ASSERT_EQ(flow.State(), GameState::inGame);
  flow.CrashAfter(400.0f, 400);
  ASSERT_EQ(flow.State(), GameState::postGame);

  flow.Tap("ContinueButton");
  ASSERT_TRUE(flow.Ads().IsShowing());
  flow.Seconds(5.2f);
  flow.Tap("AdCloseButton");
  EXPECT_FALSE(flow.Ads().IsShowing());
  EXPECT_EQ(flow.State(), GameState::inGame);
  EXPECT_EQ(flow.Game().runRetries, 1);

  flow.Seconds(3.0f); // the next advertisement loads meanwhile
  flow.CrashAfter(420.0f, 600);
  ASSERT_EQ(flow.State(), GameState::postGame);
  engine::Vec2 at;
  EXPECT_FALSE(flow.Find("ContinueButton", at)) << "one continue per run";
  const int coinsBefore = flow.Inventory().LastRunSummary.CoinsEarnedTotalNoMultiplier();
  ASSERT_GT(coinsBefore, 20);
  flow.Tap("DoubleCoinsButton");
  flow.Seconds(5.2f);
  flow.Tap("AdCloseButton");
  const RunSummary& s = flow.Inventory().LastRunSummary;
  EXPECT_TRUE(s.DoubleCoinsAdBonus);
  EXPECT_EQ(s.CoinsEarnedTotal(), 2 * coinsBefore);
  flow.Seconds(3.0f);
  EXPECT_FALSE(flow.Find("DoubleCoinsButton", at)) << "the offer never returns for this summary";

  flow.Tap("MenuButton");
  flow.Seconds(0.5f);
  EXPECT_EQ(flow.Inventory().Coins().GetValue(), 100 + 2 * coinsBefore) << "doubled once";
  flow.systems.restart();
  EXPECT_EQ(flow.systems.system<PlayerInventory>().Coins().GetValue(), 100 + 2 * coinsBefore) << "and saved";
}

TEST(GameOverFlow, SkippedAdsGiveNeitherReward) {
  {
    Flow flow;
    flow.Seconds(2.0f);
    flow.CrashAfter(400.0f, 600);
    flow.Tap("ContinueButton");
    flow.Seconds(1.0f);
    flow.Tap("AdCloseButton"); // before the countdown ends
    flow.Seconds(1.0f);
    EXPECT_EQ(flow.State(), GameState::postGame);
    EXPECT_EQ(flow.Game().runRetries, 0);
  }
  {
    Flow flow; // a short run: the double-coins offer comes at once
    flow.Seconds(2.0f);
    flow.CrashAfter(100.0f, 600);
    flow.Tap("DoubleCoinsButton");
    flow.Seconds(1.0f);
    flow.Tap("AdCloseButton");
    const RunSummary& s = flow.Inventory().LastRunSummary;
    EXPECT_FALSE(s.DoubleCoinsAdBonus);
    EXPECT_EQ(s.CoinsEarnedTotal(), s.CoinsEarnedTotalNoMultiplier());
    flow.Seconds(2.0f);
    EXPECT_TRUE(flow.systems.system<AdManager>().IsRewardedReady()) << "a skip is followed by a new advertisement";
  }
}

TEST(GameOverFlow, KeysAndAPadReachEveryButtonOfTheOffersAndTheCard) {
  Flow flow;
  flow.Seconds(2.0f);
  flow.CrashAfter(400.0f, 600);
  flow.Key(engine::Key::down); // the first key shows the focus: the offer's own button
  EXPECT_EQ(flow.Focused(), "ContinueButton");
  flow.Key(engine::Key::down);
  EXPECT_EQ(flow.Focused(), "NoThanksButton");
  flow.Pad(engine::GamepadButton::east); // B declines, as "No thanks" does
  flow.Seconds(1.0f);
  EXPECT_EQ(flow.Focused(), "RetryButton") << "the card takes the keys back at its main action";
  EXPECT_EQ(flow.State(), GameState::postGame);

  flow.Key(engine::Key::up);
  ASSERT_EQ(flow.Focused(), "DoubleCoinsButton");
  const int coins = flow.Inventory().LastRunSummary.CoinsEarnedTotalNoMultiplier();
  flow.Key(engine::Key::enter);
  ASSERT_TRUE(flow.Ads().IsShowing());
  EXPECT_EQ(flow.Focused(), "AdCloseButton") << "the advertisement's close is in reach at once";
  flow.Seconds(5.2f);
  flow.Pad(engine::GamepadButton::south); // A on the close, after the countdown
  EXPECT_FALSE(flow.Ads().IsShowing());
  EXPECT_EQ(flow.Inventory().LastRunSummary.CoinsEarnedTotal(), 2 * coins);

  // Retry's neighbours: the menu to its left, the settings to its right.
  flow.Seconds(1.0f);
  EXPECT_EQ(flow.Focused(), "RetryButton");
  flow.Key(engine::Key::left);
  EXPECT_EQ(flow.Focused(), "MenuButton");
  flow.Key(engine::Key::right);
  flow.Key(engine::Key::right);
  EXPECT_EQ(flow.Focused(), "SettingsButton");
  flow.Key(engine::Key::escape); // back: the menu
  flow.Seconds(0.5f);
  ASSERT_NE(flow.world.activeScene(), nullptr);
  EXPECT_EQ(flow.world.activeScene()->name(), "menu");
}

TEST(GameOverFlow, ThePauseButtonPausesWithoutSteeringAndEscapeResumes) {
  Flow flow;
  flow.Seconds(1.0f);
  auto& pause = *flow.world.findObjectOfType<PauseController>();
  const auto& steering = *flow.world.findObjectOfType<CarInputController>();
  engine::Vec2 at;
  ASSERT_TRUE(flow.Find("PauseButton", at));
  // Held a while on the button, far right of the middle: a steering finger there would steer hard right.
  const long f = flow.world.time().frameCount() + 1;
  flow.input->touchDown(f, 3, at);
  flow.input->touchUp(f + 20, 3);
  for (int i = 0; i < 19; ++i) {
    flow.Frames(1);
    EXPECT_EQ(steering.GetSteeringValue(), 0.0f) << "frame " << i;
  }
  EXPECT_FALSE(steering.HasSliderReceivedInput());
  flow.Frames(3);
  EXPECT_TRUE(pause.paused);
  EXPECT_EQ(flow.Focused(), "") << "a tap shows no focus ring";
  flow.Key(engine::Key::down);
  EXPECT_EQ(flow.Focused(), "ResumeButton");
  flow.Key(engine::Key::escape);
  EXPECT_FALSE(pause.paused) << "Escape on the pause card resumes";
}

} // namespace
