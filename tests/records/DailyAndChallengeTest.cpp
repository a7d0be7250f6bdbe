// The daily challenge comes from the date alone; a challenge link carries a
// stage, a seed and a score, and anything else is refused with a reason.
#include "records/ChallengeLink.h"
#include "records/DailyChallenge.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace velora;

// Tests the two places a run's stage and seed can come from: a day number turned into the daily
// challenge, and a link parsed into a challenge. Days count from 1970-01-01 in UTC, and date text,
// seconds and day number must agree on them. Links are first made and parsed back, then read in
// hand-written forms, then refused one by one, where the wording of the reason is checked as well
// as the missing result.
const std::vector<std::string> kStages = {"forest", "wangan", "grassrally", "dock"};

TEST(DailyChallenge, OneDateGivesOneChallengeAndDatesDiffer) {
  int day = 0;
  ASSERT_TRUE(DailyChallenge::ParseDate("2027-01-01", day));
  const DailyChallenge today = DailyChallenge::ForDay(day, kStages);
  EXPECT_EQ(today.day, day);
  EXPECT_EQ(DailyChallenge::ForDay(day, kStages).seed, today.seed);
  EXPECT_EQ(DailyChallenge::ForDay(day, kStages).stage, today.stage);
  // Any moment of that UTC day, and only of it.
  const std::int64_t midnight = std::int64_t(day) * 86400;
  // Seconds become a day by dividing by 86400 and rounding down, so 86399 seconds after midnight
  // is still the same day. Plain integer division would put second -1 on day 0 instead of day -1.
  EXPECT_EQ(DailyChallenge::DayOf(midnight), day);
  EXPECT_EQ(DailyChallenge::DayOf(midnight + 86399), day);
  EXPECT_EQ(DailyChallenge::DayOf(midnight - 1), day - 1);
  EXPECT_EQ(DailyChallenge::DayOf(-1), -1); // before 1970 still rounds down

  // Two years of days: every seed its own, every stage played.
  std::set<std::uint32_t> seeds;
  std::set<std::string> stages;
  for (int d = day; d < day + 730; ++d) {
    const DailyChallenge c = DailyChallenge::ForDay(d, kStages);
    // A set drops repeats, so one seed shared by two of the 730 days would leave it at 729 or
    // fewer.
    seeds.insert(c.seed);
    stages.insert(c.stage);
  }
  EXPECT_EQ(seeds.size(), 730u);
  EXPECT_EQ(stages.size(), kStages.size());
  EXPECT_EQ(DailyChallenge::ForDay(day, {}).stage, "");
}

TEST(DailyChallenge, DatesReadAndPrintOnlyAsRealDates) {
  for (const char* date : {"1970-01-01", "2000-02-29", "2027-12-31", "2400-02-29"}) {
    int day = -99;
    ASSERT_TRUE(DailyChallenge::ParseDate(date, day)) << date;
    EXPECT_EQ(DailyChallenge::DateText(day), date);
  }
  // 2100 is no leap year although 2000 and 2400 are, as a century year must divide by 400. The
  // last three entries have the ten characters of a real date, so a length check alone would let
  // them through.
  for (const char* bad : {"", "2027-1-01", "2027-02-30", "2100-02-29", "2027-13-01", "2027-00-10", "27-01-01xx",
                          "2027/01/01", "+027-01-01"}) {
    int day = 0;
    EXPECT_FALSE(DailyChallenge::ParseDate(bad, day)) << bad;
  }
}

TEST(ChallengeLink, ALinkCarriesTheStageSeedAndScore) {
  const Challenge c{"wangan", 4294967295u, 12345};
  const std::string link = ChallengeLink::Make(c);
  EXPECT_EQ(link, "https://velora.game/challenge?stage=wangan&seed=4294967295&score=12345");
  std::string why;
  EXPECT_EQ(ChallengeLink::Parse(link, why), c) << why;

  // No score (nullopt) is kept apart from a score of 0, which the third row gives. That row also
  // carries its query behind a #, with a second # ending it. In the fourth row %65 decodes to e,
  // which makes the stage forest.
  struct Case {
    const char* link;
    Challenge challenge;
  } readable[] = {
      {"https://velora.game/challenge?seed=7&stage=Forest", {"forest", 7, std::nullopt}}, // any order, case
      {"http://velora.game/challenge?stage=forest&seed=0&utm_source=chat", {"forest", 0, std::nullopt}},
      {"https://velora.game/#/challenge?stage=dock&seed=12&score=0#top", {"dock", 12, 0}},
      {"velora://challenge?stage=for%65st&seed=3", {"forest", 3, std::nullopt}},
  };
  for (const Case& r : readable) {
    EXPECT_EQ(ChallengeLink::Parse(r.link, why), r.challenge) << r.link << ": " << why;
  }
}

TEST(ChallengeLink, WhatIsNoChallengeIsRefusedWithAReason) {
  // Some rows pin the order of the checks: "forest 1234" is no web link either, yet the space in
  // it is what must be reported. Escapes such as %2F and %00 are well formed, so those rows are
  // refused for the name they decode to, while %4& is refused as an escape.
  struct Case {
    std::string link;
    const char* reason; // a part of the reason given
  } cases[] = {
      {"", "not a web link"},
      {"forest 1234", "character a link cannot"},
      {"forest", "not a web link"},
      {"file:///etc/passwd?stage=forest&seed=1", "not a web link"},
      {"https://velora.game/shop?stage=forest&seed=1", "not a challenge link"},
      {"https://velora.game/challenge", "not a challenge link"},
      {"https://velora.game/challenge?seed=1", "names no stage"},
      {"https://velora.game/challenge?stage=forest", "names no seed"},
      {"https://velora.game/challenge?stage=forest&seed=4294967296", "seed is not a whole number"},
      {"https://velora.game/challenge?stage=forest&seed=-1", "seed is not a whole number"},
      {"https://velora.game/challenge?stage=forest&seed=0x10", "seed is not a whole number"},
      {"https://velora.game/challenge?stage=forest&seed=1&score=-5", "score is not a whole number"},
      {"https://velora.game/challenge?stage=forest&seed=1&score=99999999999", "score is not a whole number"},
      {"https://velora.game/challenge?stage=forest&stage=dock&seed=1", "stage twice"},
      {"https://velora.game/challenge?stage=forest&seed=1&seed=2", "seed twice"},
      {"https://velora.game/challenge?stage=..%2F..%2Fetc&seed=1", "not a stage name"},
      {"https://velora.game/challenge?stage=forest%00&seed=1", "not a stage name"},
      {"https://velora.game/challenge?stage=fo%4&seed=1", "broken %-escape"},
      {"https://velora.game/challenge?stage=for est&seed=1", "character a link cannot"},
      {"https://velora.game/challenge?stage=" + std::string(40, 'a') + "&seed=1", "not a stage name"},
      {"https://velora.game/challenge?stage=forest&seed=1&x=" + std::string(3000, 'a'), "longer than"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(ChallengeLink::Parse(c.link, why), std::nullopt) << c.link;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.link << ": " << why;
  }
}

} // namespace
