// The game's seeded random source.
#include "Utils/RandomUtil.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velora::RandomUtil;

namespace {

TEST(RandomUtil, SameSeedSameSequence) {
  RandomUtil a(42), b(42), c(43);
  EXPECT_EQ(a.Seed(), 42);
  std::vector<float> sa, sb, sc;
  // The draws are interleaved, so equal sequences also show that two generators with the same seed
  // do not disturb each other.
  for (int i = 0; i < 50; ++i) {
    sa.push_back(a.Value());
    sb.push_back(b.Value());
    sc.push_back(c.Value());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  EXPECT_NE(RandomUtil().Seed(), RandomUtil().Seed()); // fresh seeds differ (2^-32 chance not)
}

TEST(RandomUtil, ValuesStayInTheirRanges) {
  RandomUtil r(1);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Value();
    // ASSERT ends the test at the first bad value instead of reporting up to 10000 of them.
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 0.99999f);
    float s = r.SignedValue();
    ASSERT_GE(s, -1.0f);
    ASSERT_LT(s, 1.0f);
    int k = r.NextInt(7);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 7);
  }
}

TEST(RandomUtil, RandomRangeFavoursTheHighEnd) {
  RandomUtil r(7);
  constexpr int kDraws = 40000;
  int counts[2] = {0, 0};
  // Both ends of the range can come up. The shares are those of a uniform draw over [0, 2) rounded
  // to the nearest integer and capped at 1: 0 gets the first 0.5 of 2, which is 0.25, and 1 gets
  // the rest. An even pick would fail here.
  for (int i = 0; i < kDraws; ++i) ++counts[r.RandomRange(0, 1)];
  EXPECT_NEAR(counts[0] / double(kDraws), 0.25, 0.015);
  EXPECT_NEAR(counts[1] / double(kDraws), 0.75, 0.015);

  // Over 0..4 the inner values come up about 1/5 each, 0 half that, 4 one and a half times.
  int wide[5] = {};
  // Subtracting 10 turns the results 10 to 14 into indices 0 to 4. The expected shares are 0.1,
  // three times 0.2, and 0.3, which add up to 1.
  for (int i = 0; i < kDraws; ++i) ++wide[r.RandomRange(10, 14) - 10];
  EXPECT_NEAR(wide[0] / double(kDraws), 0.1, 0.01);
  EXPECT_NEAR(wide[2] / double(kDraws), 0.2, 0.012);
  EXPECT_NEAR(wide[4] / double(kDraws), 0.3, 0.012);
  EXPECT_EQ(r.RandomRange(3, 3), 3);
}

TEST(RandomUtil, WeightedChoiceFollowsTheWeights) {
  RandomUtil r(3);
  const std::vector<char> items{'a', 'b', 'c'};
  int counts[3] = {};
  // Weights 1, 0 and 3 give about 7500 a, no b and 22500 c, hence the ratio of 3.
  for (int i = 0; i < 30000; ++i) ++counts[r.RandomWeightedChoice(items, std::vector<float>{1, 0, 3}) - 'a'];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / double(counts[0]), 3.0, 0.2);
  // All weights zero: nothing beats the running total, so the last item.
  EXPECT_EQ(r.RandomWeightedChoiceIndex(3, std::vector<float>{0, 0, 0}), 2);
}

TEST(RandomUtil, BadChoicesThrowArgumentErrors) {
  RandomUtil r(3);
  // Only invalid_argument is turned into text; an exception of another type leaves the lambda and
  // fails the test.
  auto message = [](auto&& fn) {
    try {
      fn();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { r.RandomChoice(std::vector<int>{}); }), "Items list for random choice empty");
  // Zero items and zero weights match in number, so the empty list is what gets reported.
  EXPECT_EQ(message([&] { r.RandomWeightedChoiceIndex(0, {}); }), "Items list for random choice empty");
  EXPECT_EQ(message([&] { r.RandomWeightedChoiceIndex(2, std::vector<float>{1}); }),
            "Number of weights and items should be equal");
}

TEST(RandomUtil, WeightedShuffledWithZeroWeightsReturnsItemsLastFirst) {
  RandomUtil r(11);
  // With no weight left, each draw takes the last remaining item: 3, then 2, then 1.
  EXPECT_EQ(r.WeightedShuffled(std::vector<int>{1, 2, 3}, {0, 0, 0}), (std::vector<int>{3, 2, 1}));
  // A zero weight among positive ones is drawn only once the others are gone.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.WeightedShuffled(std::vector<int>{1, 2, 3}, {0, 1, 1}).back(), 1);
}

TEST(RandomUtil, WeightedShuffledPutsHeavyItemsFirst) {
  RandomUtil r(5);
  int heavyFirst = 0;
  // The comparison adds 1 when the heavy item leads, which should happen in 9 of 10 shuffles, its
  // share of the total weight.
  for (int i = 0; i < 2000; ++i) heavyFirst += r.WeightedShuffled(std::vector<int>{0, 1}, {1, 9}).front() == 1;
  EXPECT_NEAR(heavyFirst / 2000.0, 0.9, 0.03);
}

TEST(RandomUtil, WeightedShuffledWithMismatchedCountsLogsAndKeepsTheOrder) {
  engine::LogCapture log;
  RandomUtil r(5);
  // Unlike the weighted choice, a mismatch here does not throw: the items come back in their given
  // order and an error is logged.
  EXPECT_EQ(r.WeightedShuffled(std::vector<int>{1, 2, 3}, {1, 1}), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.contains("Cannot do weighted shuffle when number of weights and items differ!",
                           engine::LogLevel::error));
}

TEST(RandomUtil, ShuffleIsAPermutationAndSeeded) {
  RandomUtil a(9), b(9);
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<int> x = a.Shuffled(items), y = b.Shuffled(items);
  EXPECT_EQ(x, y);
  EXPECT_NE(x, items);
  // Sorting changes x in place, so the order check has to come first. The sorted result equals
  // items only if nothing was lost or doubled, and this relies on items being in ascending order.
  std::sort(x.begin(), x.end());
  EXPECT_EQ(x, items);
}

} // namespace
