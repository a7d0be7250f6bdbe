// Build facts and frame-rate settings.
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AppInfo, BuildFacts) {
  EXPECT_FALSE(AppInfo::version().empty());
  EXPECT_NE(AppInfo::version().find('.'), std::string_view::npos) << AppInfo::version();
#if defined(VELORA_DEBUG_BUILD)
  EXPECT_TRUE(AppInfo::isDevelopmentBuild());
#else
  EXPECT_FALSE(AppInfo::isDevelopmentBuild());
#endif
}

TEST(AppInfo, RatesDefaultToTheHeadlessScreenAndCanBeSet) {
  World world;
  auto& info = world.module<AppInfo>();
  EXPECT_EQ(info.refreshRate(), 60);
  EXPECT_EQ(info.targetFrameRate(), AppInfo::kPlatformDefaultFrameRate);
  info.setRefreshRate(144);
  info.setTargetFrameRate(info.refreshRate());
  EXPECT_EQ(world.findModule<AppInfo>()->targetFrameRate(), 144);
  info.setTargetFrameRate(0);
  EXPECT_EQ(info.targetFrameRate(), AppInfo::kPlatformDefaultFrameRate);
  info.setRefreshRate(0); // a screen that reports nothing
  EXPECT_EQ(info.refreshRate(), 60);
}

} // namespace
