// The HUD's rules: bonus rows keyed by name and number that stay while reported
// and fade out over a second after; the new-best sign; the drift angle's text and
// the graph's fade between 30 and 35 degrees; the counting number.
#include "game/RunFixture.h"
#include "game/GameStateController.h"
#include "game/IScoreController.h"
#include "inventory/PlayerInventory.h"
#include "ui/GameUIPresenter.h"
#include "ui/GameUIView.h"
#include "ui/TextNumberLerp.h"
#include "support/TestWorld.h"

#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

/// A score whose figures and bonuses the test sets.
class FakeScore : public engine::Component, public IScoreController {
public:
  int score = 0;
  std::vector<ScoreBonusData> bonuses;
  int GetRunScore() const override { return score; }
  int GetCoinValue(int s) const override { return s / 20; }
  int GetHighScoreBonusCoins(int, int) const override { return 0; }
  float GetMultiplier() const override { return 1.0f; }
  float GetMultiplierProgess() const override { return 0.0f; }
  const std::vector<ScoreBonusData>& GetBonuses() const override { return bonuses; }
};

ScoreBonusData Bonus(const char* name, int number, int value, bool apply, const char* title = "Air time") {
  ScoreBonusData b;
  b.BonusName = name;
  b.Number = number;
  b.Value = value;
  b.ApplyBonus = apply;
  b.Title = title;
  return b;
}

struct Hud : ::testing::Test {
  runtest::SystemsRun run;
  FakeScore* score = nullptr;
  GameUIPresenter* presenter = nullptr;

  void Load(const char* scene = "forest") {
    if (run.world.sceneRegistry().find(scene)) {
      run.world.loadScene(scene);
      run.world.frame(0.0f);
      return;
    }
    run.load(scene, [this](engine::World& w) {
      engine::GameObject& s = w.createObject("Score");
      s.setTag("ScoreController");
      score = &s.addComponent<FakeScore>();
      engine::GameObject& g = w.createObject("Game");
      g.setTag("GameController");
      g.addComponent<GameStateController>();
      presenter = &w.createObject("HUD").addComponent<GameUIPresenter>();
    });
  }
  const GameUIData& Data() const { return presenter->Data(); }
};

TEST_F(Hud, ABonusReportedOnceShowsFullThenFadesOutInOneSecond) {
  Load();
  score->bonuses = {Bonus("air", 1, 120, true)};
  run.frames(1);
  ASSERT_EQ(Data().Bonuses.size(), 1u);
  EXPECT_EQ(Data().Bonuses[0].Fade, 1.0f);
  EXPECT_TRUE(Data().Bonuses[0].Pop);
  EXPECT_TRUE(Data().AppliedBonusThisFrame);
  EXPECT_EQ(Data().Bonuses[0].Name, "Air time");
  EXPECT_EQ(Data().Bonuses[0].Number, 120);
  score->bonuses.clear();
  run.frames(30);
  ASSERT_EQ(Data().Bonuses.size(), 1u);
  EXPECT_NEAR(Data().Bonuses[0].Fade, 0.5f, 0.01f);
  EXPECT_FALSE(Data().Bonuses[0].Pop) << "a pop lasts its frame";
  EXPECT_FALSE(Data().AppliedBonusThisFrame);
  run.frames(31); // the sixtieth step of 1/60 s leaves a rounding's worth
  EXPECT_TRUE(Data().Bonuses.empty()) << "gone after one second";
}

TEST_F(Hud, BonusesAreKeyedByNameAndNumberInTheOrderTheyCame) {
  Load();
  // Same key twice in a frame: one row, the later wins.
  score->bonuses = {Bonus("air", 1, 10, false), Bonus("air", 1, 20, false, "Big air")};
  run.frames(1);
  ASSERT_EQ(Data().Bonuses.size(), 1u);
  EXPECT_EQ(Data().Bonuses[0].Number, 20);
  EXPECT_EQ(Data().Bonuses[0].Name, "Big air");
  // A reported bonus stays at full alpha; a new key comes after; "air1" and "air11"... differ.
  score->bonuses = {Bonus("reverse", 1, 5, false), Bonus("air", 1, 30, false)};
  run.frames(1);
  ASSERT_EQ(Data().Bonuses.size(), 2u);
  EXPECT_EQ(Data().Bonuses[0].Number, 30) << "the row carried over keeps its place";
  EXPECT_EQ(Data().Bonuses[1].Number, 5);
  score->bonuses = {Bonus("air", 11, 7, false)};
  run.frames(10);
  ASSERT_EQ(Data().Bonuses.size(), 3u);
  EXPECT_EQ(Data().Bonuses[2].Fade, 1.0f);
  EXPECT_LT(Data().Bonuses[0].Fade, 1.0f);
}

TEST_F(Hud, TheNewBestSignNeedsAScorePastTheStoredOne) {
  PlayerInventory& inventory = run.systems.system<PlayerInventory>();
  struct Case {
    int stored, score;
    bool sign;
  } cases[] = {
      {0, 0, false},    // a stage never played: nothing beaten yet at 0
      {0, 1, true},     // the first point on it
      {500, 500, false}, // a tie is not a new best (nor is it in the summary)
      {500, 501, true},
  };
  for (const Case& c : cases) {
    inventory.TrySetHighScore("forest", c.stored);
    Load(); // the stored score is read when the run starts
    score->score = c.score;
    run.frames(1);
    EXPECT_EQ(Data().NewHighScore, c.sign) << c.stored << " stored, " << c.score << " scored";
  }
}

TEST(HudView, TheAngleTextAndTheGraphFadeBetween30And35Degrees) {
  GameUIView view;
  view._angleGraphFullAlpha = 0.8f;
  struct Case {
    float angle;
    const char* text;
    float alpha; // share of the full alpha
  } cases[] = {
      {-32.6f, "32\xC2\xB0", 0.48f},
      {29.9f, "29\xC2\xB0", 1.0f},
      {30.0f, "30\xC2\xB0", 1.0f},
      {35.0f, "35\xC2\xB0", 0.0f},
      {-40.0f, "40\xC2\xB0", 0.0f},
      {0.4f, "0\xC2\xB0", 1.0f},
  };
  std::string text;
  for (const Case& c : cases) {
    GameUIView::FormatAngle(c.angle, text);
    EXPECT_EQ(text, c.text) << c.angle;
    EXPECT_NEAR(view.AngleGraphAlpha(c.angle), 0.8f * c.alpha, 1e-4f) << c.angle;
  }
}

TEST(TextNumberLerp, SetWritesTheTargetAtOnceThenCountsFromTheCurrentValue) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  engine::GameObject& o = engine::ui::createElement(world, "Number", canvas.transform());
  auto& text = o.addComponent<engine::ui::Text>();
  auto& number = o.addComponent<TextNumberLerp>();
  number.Set(100, true);
  world.frame(1.0f / 60.0f);
  number.Set(250, false);
  EXPECT_EQ(text.text(), "250");
  world.frame(0.1f);
  const int shown = std::stoi(text.text());
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 250);
}

} // namespace
