// The "road-test" scene: a scripted walk along the endless road, with its report.
#include "content/Content.h"

#include "content/common/LaunchOptions.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

std::string RunScene(std::uint64_t seed, int seconds) {
  std::ostringstream out;
  {
    testing_support::TestWorld world;
    content::registerScenes(world.sceneRegistry());
    auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
    launch.output = &out;
    launch.seed = seed;
    EXPECT_TRUE(world.loadScene("road-test"));
    for (int f = 0; f < seconds * 60; ++f) world.frame(1.0f / 60.0f);
    world.quitting.invoke();
  } // the reporter's own destruction prints nothing more
  return out.str();
}

TEST(RoadTestScene, ReportsTheRoadsWorkOnceAndTheSameForTheSameSeed) {
  const std::string first = RunScene(7, 120);
  ASSERT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
  nlohmann::json report = nlohmann::json::parse(first);
  for (const char* key : {"pieces_laid", "pieces_removed", "longest_search_steps", "max_section"})
    EXPECT_TRUE(report[key].is_number_integer()) << key;
  EXPECT_TRUE(report["road_waited"].is_boolean());
  EXPECT_EQ(report["road_hash"].get<std::string>().size(), 16u);
  // Two minutes at 35 m/s walk a hundred-odd pieces; the road stays fifteen long.
  EXPECT_GT(report["pieces_laid"].get<int>(), 80);
  EXPECT_EQ(report["pieces_laid"].get<int>() - report["pieces_removed"].get<int>(), 15);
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

} // namespace
