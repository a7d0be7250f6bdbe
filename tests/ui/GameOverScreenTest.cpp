// The game-over screen's rules on a forest run: when each offer is made, the
// summary's texts, the offers' timers, and a continued run that keeps the coins
// an advertisement doubled before it.
#include "app/SystemsFixture.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "game/CarCollisionCheck.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "audio/SoundManager.h"
#include "game/PauseController.h"
#include "services/AdManager.h"
#include "ui/ContinueRunAdPopup.h"
#include "ui/GameOverUIPresenter.h"
#include "ui/GameOverUIView.h"
#include "ui/GameOver_DoubleCoinsAdButton.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

// Plays the forest stage in a full systems world and ends runs on demand, then checks which offers
// the game-over screen makes, how their timers follow one another and what the coins come to. A
// crash is staged by writing the run's time and score before triggering the game over, so the
// summary is made from chosen numbers. Frames are then stepped by hand past each deadline. Scene
// objects are looked up again at each use, because retrying or leaving replaces them.
struct Screen : ::testing::Test {
  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();

  void SetUp() override {
    content::registerScenes(world.sceneRegistry());
    // The launch options and the inventory are in place before the stage loads, so its objects can
    // find them as they start.
    world.addModule(std::make_unique<content::LaunchOptions>());
    systems.system<PlayerInventory>();
    ASSERT_TRUE(world.loadScene("forest"));
    Seconds(2.0f); // an advertisement is ready
  }
  void Seconds(float s) {
    // Adding a half rounds to the nearest frame; plain truncation could lose one when the float
    // product falls just under a whole number.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.frame(1.0f / 60.0f);
  }
  GameController& Game() { return *world.findObjectOfType<GameController>(); }
  GameOverUIPresenter& Presenter() { return *world.findObjectOfType<GameOverUIPresenter>(); }
  // The order matters: time and score are set first because the game over works from them.
  void Crash(float runSeconds, int points) {
    Game()._timeInRun = runSeconds;
    world.findObjectOfType<ScoreController>()->score = ObfuscatedFloat(static_cast<float>(points));
    world.findObjectOfType<CarCollisionCheck>()->GameOver();
  }
};

TEST_F(Screen, TheContinueOfferNeedsARunLongerThan360Seconds) {
  // The limit is strict: exactly 360 seconds earns no offer.
  for (auto [seconds, offered] : {std::pair{360.0f, false}, {360.1f, true}}) {
    Game()._timeInRun = seconds;
    EXPECT_EQ(Presenter().CanWatchContinueRunAd(), offered) << seconds;
  }
  // The run time is still 360.1 from the last pass, so only the spent retries can refuse the offer
  // here.
  Game().runRetries = Game().maxRunRetries;
  EXPECT_FALSE(Presenter().CanWatchContinueRunAd()) << "no continue left";
}

TEST_F(Screen, TheDoubleCoinsOfferNeedsMoreThan20Coins) {
  PlayerInventory& inventory = systems.system<PlayerInventory>();
  for (auto [coins, offered] : {std::pair{20, false}, {21, true}}) {
    RunSummary s;
    s.CoinsEarnedNoBonus = ObfuscatedInt(coins);
    inventory.SetNewRunSummary(s);
    EXPECT_EQ(Presenter().CanWatchDoubleCoinsAd(), offered) << coins;
  }
  // The last summary still holds 21 coins, enough for an offer, so the refusal comes from this
  // flag.
  inventory.LastRunSummary.DoubleCoinsAdBonus = true;
  EXPECT_FALSE(Presenter().CanWatchDoubleCoinsAd()) << "once per summary";
}

TEST(GameOverTexts, DurationAndDistance) {
  // Seconds are cut, not rounded: 125.9 becomes 125, which is 2 x 60 + 5, and 59.99 does not reach
  // a minute. Minutes are not carried into hours.
  EXPECT_EQ(GameOverUIView::DurationText(125.9f), "2m 5s");
  EXPECT_EQ(GameOverUIView::DurationText(59.99f), "0m 59s");
  EXPECT_EQ(GameOverUIView::DurationText(3600.0f), "60m 0s");
  const auto invariant = engine::ui::NumberLocale::invariant();
  EXPECT_EQ(GameOverUIView::DistanceText(12.34f, invariant), "12.3 km");
  EXPECT_EQ(GameOverUIView::DistanceText(1234.5f, invariant), "1,234.5 km");
  EXPECT_EQ(GameOverUIView::DistanceText(1234.5f, engine::ui::NumberLocale::fromName("de_DE.UTF-8")), "1.234,5 km");
}

TEST_F(Screen, TheContinueOfferClosesAfter5SecondsAndOnlyThenTheDoubleCoinsCountdownStarts) {
  // Chosen to qualify for both offers: 400 seconds is over 360, and 1000 points bring more than 20
  // coins.
  Crash(400.0f, 1000);
  world.frame(1.0f / 60.0f);
  auto* popup = world.findObjectOfType<ContinueRunAdPopup>();
  auto* doubler = world.findObjectOfType<GameOver_DoubleCoinsAdButton>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(doubler, nullptr);
  EXPECT_TRUE(popup->show);
  EXPECT_FALSE(doubler->timerStarted);
  EXPECT_TRUE(doubler->button->gameObject().activeSelf()) << "already shown, waiting";
  // With the frame above this makes about 4.92 s, just short of the popup's five; the next 0.2 s
  // crosses it.
  Seconds(4.9f);
  EXPECT_TRUE(popup->show);
  EXPECT_FALSE(doubler->timerStarted);
  Seconds(0.2f);
  EXPECT_FALSE(popup->show);
  EXPECT_TRUE(doubler->timerStarted);
  // The countdown began up to about 0.12 s before this wait, so it ends some 5.2 to 5.3 s in,
  // during the fold. A further 0.4 s passes the 5.5 s at which the button goes.
  Seconds(5.2f);
  EXPECT_TRUE(doubler->button->gameObject().activeSelf()) << "folding away";
  Seconds(0.4f);
  EXPECT_FALSE(doubler->button->gameObject().activeSelf()) << "gone after 5 s and the half-second fold";
}

TEST_F(Screen, AShortRunStartsTheDoubleCoinsCountdownAtOnce) {
  Crash(100.0f, 1000);
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(world.findObjectOfType<GameOver_DoubleCoinsAdButton>()->timerStarted);
  EXPECT_EQ(world.findObjectOfType<ContinueRunAdPopup>(), nullptr) << "the popup put itself away";
}

TEST_F(Screen, ASkippedShowingDoublesNothingAndAMissingCallbackIsSafe) {
  Crash(100.0f, 1000);
  world.frame(1.0f / 60.0f);
  auto* doubler = world.findObjectOfType<GameOver_DoubleCoinsAdButton>();
  doubler->OnAdCompleted(false);
  EXPECT_FALSE(systems.system<PlayerInventory>().LastRunSummary.DoubleCoinsAdBonus);
  // An empty callback must be skipped when the result arrives. The button's handler is then called
  // directly, so the doubling does not rely on the cleared callback.
  Presenter().onAdCompleted = nullptr;
  systems.system<AdManager>().onRewardedAdComplete.invoke(true); // reported with no watcher
  doubler->OnAdCompleted(true);
  EXPECT_TRUE(systems.system<PlayerInventory>().LastRunSummary.DoubleCoinsAdBonus);
}

TEST_F(Screen, AContinuedRunKeepsTheCoinsDoubledBeforeIt) {
  PlayerInventory& inventory = systems.system<PlayerInventory>();
  Crash(400.0f, 1000); // 50 coins from the score
  world.frame(1.0f / 60.0f);
  // Copied as a number before the doubling, because the second crash replaces this summary.
  const int first = inventory.LastRunSummary.CoinsEarnedTotalNoMultiplier();
  Presenter().DoubleRunCoins();
  Presenter().ContinueRun();
  Seconds(2.0f);
  ASSERT_EQ(Game().StateController()->State(), GameState::inGame);
  // Time and score stand for the whole run, continued part included, so both are higher than at
  // the first crash.
  Crash(420.0f, 1400);
  const RunSummary& s = inventory.LastRunSummary;
  EXPECT_FALSE(s.DoubleCoinsAdBonus) << "the new part of the run is not doubled";
  EXPECT_EQ(s.AdBonusCoinsCarried.GetValue(), first);
  // The carried bonus is added once on top of the run's own coins; doubling the new total would
  // pay for the continued part too.
  EXPECT_EQ(s.CoinsEarnedTotal(), s.CoinsEarnedTotalNoMultiplier() + first);
  EXPECT_FALSE(Presenter().CanWatchDoubleCoinsAd()) << "the run's one doubling is spent";
  // Both numbers are copied out before the stage is left, so the final check does not depend on
  // the summary staying as it is.
  const int before = s.OldCoinTotal.GetValue();
  const int total = s.CoinsEarnedTotal();
  world.loadScene("empty");
  world.frame(0.0f);
  EXPECT_EQ(inventory.Coins().GetValue(), before + total);
}

TEST_F(Screen, EveryWayOutOfAPausedStageStartsTheNextSceneAtFullSpeedAndUnmuffled) {
  // An empty menu is enough here, and having no pause controller it shows below that the stage was
  // left.
  world.sceneRegistry().add("menu", [](engine::World&) {});
  for (const char* route : {"retry", "menu", "home"}) {
    auto* pause = world.findObjectOfType<PauseController>();
    ASSERT_NE(pause, nullptr) << route;
    pause->Pause();
    if (std::string(route) == "retry") Presenter().RetryStage();
    else if (std::string(route) == "menu") Presenter().GoToMenu();
    else pause->GoHome();
    Seconds(0.5f);
    EXPECT_EQ(world.time().timeScale(), 1.0f) << route;
    EXPECT_FALSE(systems.system<SoundManager>().muffled.Value()) << route;
    // A retry has already brought the stage back; the routes to the menu have not, so it is loaded
    // again for the next pass.
    if (!world.findObjectOfType<PauseController>()) {
      ASSERT_TRUE(world.loadScene("forest"));
    }
    Seconds(0.5f);
  }
}

} // namespace
