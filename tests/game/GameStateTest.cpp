// The run's state and its two events; the run summary's derived values.
#include "game/GameStateController.h"
#include "records/RunSummary.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using velora::GameState;

// Checks the run's state and summary as plain values, without a world. The first test assigns
// three states to a controller that starts in inGame and records the old and new state carried by
// each of the two events; the second fills a RunSummary from a table and compares the figures it
// derives.
TEST(GameStateController, PreChangeOnEveryAssignmentChangeOnlyOnAChange) {
  velora::GameStateController c;
  std::vector<std::pair<GameState, GameState>> pre, post;
  auto keep1 = c.preOnGameStateChanged.connect([&](GameState a, GameState b) { pre.push_back({a, b}); });
  auto keep2 = c.onGameStateChanged.connect([&](GameState a, GameState b) {
    EXPECT_EQ(c.State(), b); // raised after the state is stored
    post.push_back({a, b});
  });
  c.SetState(GameState::postGame);
  c.SetState(GameState::postGame);
  c.SetState(GameState::inGame);
  using P = std::pair<GameState, GameState>;
  EXPECT_EQ(pre, (std::vector<P>{{GameState::inGame, GameState::postGame},
                                 {GameState::postGame, GameState::postGame},
                                 {GameState::postGame, GameState::inGame}}));
  // The repeated postGame appears in pre as a pair of equal states and is absent here, so
  // listeners to this event see real transitions only.
  EXPECT_EQ(post, (std::vector<P>{{GameState::inGame, GameState::postGame}, {GameState::postGame, GameState::inGame}}));
}

TEST(RunSummary, DerivedValues) {
  struct Row {
    int score, oldHigh, oldCoins, earned, highBonus;
    bool doubled;
    int total, newCoins, newHigh;
    bool isNew;
  };
  // Total is earned plus high-score bonus, doubled as a whole by the ad: (125 + 50) x 2 = 350, and
  // 1000 + 350 = 1350. A score below the old record, such as 1500 against 2000, leaves the record
  // at 2000.
  const Row rows[] = {
      {2500, 2000, 1000, 125, 50, false, 175, 1175, 2500, true},
      {2500, 2000, 1000, 125, 50, true, 350, 1350, 2500, true},
      {1500, 2000, 1000, 75, 0, false, 75, 1075, 2000, false},
      {2000, 2000, 0, 100, 0, false, 100, 100, 2000, false}, // equal is not new
      {10, 0, INT_MAX, 1, 0, false, 1, INT_MAX, 10, true},   // a tampered balance does not overflow
  };
  for (const Row& r : rows) {
    velora::RunSummary s;
    s.Score.SetValue(r.score);
    s.OldHighScore.SetValue(r.oldHigh);
    s.OldCoinTotal.SetValue(r.oldCoins);
    s.CoinsEarnedNoBonus.SetValue(r.earned);
    s.HighScoreBonusCoins.SetValue(r.highBonus);
    s.DoubleCoinsAdBonus = r.doubled;
    EXPECT_EQ(s.CoinsEarnedTotal(), r.total) << r.score;
    EXPECT_EQ(s.NewCoinTotal(), r.newCoins) << r.score;
    EXPECT_EQ(s.NewHighScore(), r.newHigh) << r.score;
    EXPECT_EQ(s.IsHighScoreNew(), r.isNew) << r.score;
  }
}

} // namespace
