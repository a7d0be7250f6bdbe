// The "road-test" scenes: a scripted walk along the endless road, with its report,
// on every stage's road.
#include "content/Content.h"

#include "content/common/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

std::string RunScene(std::uint64_t seed, int seconds, const std::string& scene = "road-test") {
  std::ostringstream out;
  {
    testing_support::TestWorld world;
    content::registerScenes(world.sceneRegistry());
    auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
    launch.output = &out;
    launch.seed = seed;
    EXPECT_TRUE(world.loadScene(scene));
    for (int f = 0; f < seconds * 60; ++f) world.frame(1.0f / 60.0f);
    world.quitting.invoke();
  } // the reporter's own destruction prints nothing more
  return out.str();
}

TEST(RoadTestScene, ReportsTheRoadsWorkOnceAndTheSameForTheSameSeed) {
  const std::string first = RunScene(7, 120);
  ASSERT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
  nlohmann::json report = nlohmann::json::parse(first);
  // An absent key fails the check instead of throwing, since operator[] on a non-const json object
  // inserts null.
  for (const char* key : {"pieces_laid", "pieces_removed", "longest_search_steps", "max_section"})
    EXPECT_TRUE(report[key].is_number_integer()) << key;
  EXPECT_TRUE(report["road_waited"].is_boolean());
  EXPECT_EQ(report["road_hash"].get<std::string>().size(), 16u);
  // Two minutes at 35 m/s walk a hundred-odd pieces; the road stays fifteen long.
  EXPECT_GT(report["pieces_laid"].get<int>(), 80);
  // Fifteen is four sections behind the car, its own, and ten ahead.
  EXPECT_EQ(report["pieces_laid"].get<int>() - report["pieces_removed"].get<int>(), 15);
  // The whole text is compared, so every reported figure has to be repeatable, the search steps
  // included.
  EXPECT_EQ(RunScene(7, 120), first);
  EXPECT_NE(RunScene(8, 120), first);
}

TEST(RoadTestScene, PrintsWhenTheSceneGoesWithoutAQuit) {
  std::ostringstream out;
  {
    testing_support::TestWorld world;
    content::registerScenes(world.sceneRegistry());
    world.addModule(std::make_unique<content::LaunchOptions>()).output = &out;
    world.loadScene("road-test");
    for (int f = 0; f < 60; ++f) world.frame(1.0f / 60.0f);
  }
  EXPECT_NE(out.str().find("\"pieces_laid\""), std::string::npos);
}

struct WaitCase {
  const char* stage;
  std::uint64_t seed; // one whose road wound into a pocket of itself within two minutes
};

class RoadWithoutWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoadWithoutWaits, TheRoadNeverWaitsForASearchThatFoundNoChoice) {
  // The road used to wind into pockets of itself where no chain of pieces fit:
  // "No Choice Found!", the road waited and the car caught up with its end.
  engine::LogCapture log;
  const std::string report = RunScene(GetParam().seed, 120, std::string("road-test-") + GetParam().stage);
  const nlohmann::json line = nlohmann::json::parse(report, nullptr, false);
  ASSERT_TRUE(line.is_object()) << report;
  EXPECT_FALSE(line["road_waited"].get<bool>()) << report;
  EXPECT_EQ(log.count("No Choice Found!"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, RoadWithoutWaits,
                         ::testing::Values(WaitCase{"forest", 10}, WaitCase{"wangan", 15}, WaitCase{"grassrally", 9},
                                           WaitCase{"industrial", 2}, WaitCase{"dock", 7}, WaitCase{"vaporwave", 9},
                                           WaitCase{"canyon", 1}, WaitCase{"tokyo2", 1}, WaitCase{"raceway", 3},
                                           WaitCase{"tutorial", 2}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.stage); });

} // namespace
