// Build facts and the screen's frame-rate settings.
#include "engine/platform/AppInfo.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks the build facts against the compile-time switch, and a Screen's rates against what
// report() and setTargetFrameRate() were last given, with no window involved.
TEST(AppInfo, BuildFacts) {
  EXPECT_FALSE(AppInfo::version().empty());
  EXPECT_NE(AppInfo::version().find('.'), std::string_view::npos) << AppInfo::version();
#if defined(VELORA_DEBUG_BUILD)
  EXPECT_TRUE(AppInfo::isDevelopmentBuild());
#else
  EXPECT_FALSE(AppInfo::isDevelopmentBuild());
#endif
}

TEST(Screen, RatesDefaultToTheHeadlessScreenAndCanBeSet) {
  Screen screen;
  EXPECT_EQ(screen.refreshRate(), 60);
  EXPECT_EQ(screen.targetFrameRate(), Screen::kPlatformDefaultFrameRate);
  screen.report(144, false, true);
  screen.setTargetFrameRate(screen.refreshRate());
  EXPECT_EQ(screen.targetFrameRate(), 144);
  screen.setTargetFrameRate(0);
  EXPECT_EQ(screen.targetFrameRate(), Screen::kPlatformDefaultFrameRate);
  // The 144 reported earlier must not linger: a report of 0 brings refreshRate() back to 60, the
  // same value a fresh Screen gives.
  screen.report(0, false, true); // a screen that reports nothing
  EXPECT_EQ(screen.refreshRate(), 60);
}

} // namespace
