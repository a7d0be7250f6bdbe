// The advertising system on the desktop's service: ready a little after start-up,
// a showing watched to its end rewards, a skip does not, and after either (or a
// failed showing) the next advertisement loads; the banner goes when a stage starts.
#include "app/SystemsFixture.h"
#include "app/MySceneManager.h"
#include "services/AdManager.h"
#include "services/DesktopAdService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace velora;

// Drives the advertising system with simulated frames: tests request showings from AdManager, then
// act as the viewer on DesktopAdService by waiting and pressing its close button. SetUp connects a
// listener that records each completion's watched flag, so a test can check both how many were
// raised and with what result.
struct Ads : ::testing::Test {
  testing_support::SystemsWorld systems;
  // Bound to the systems member, which must therefore stay declared above it.
  engine::World& world = systems.world();
  AdManager* ads = nullptr;
  DesktopAdService* service = nullptr;
  std::vector<bool> completions;
  engine::Connection listener;

  void SetUp() override {
    ads = &systems.system<AdManager>();
    service = world.findObjectOfType<DesktopAdService>();
    ASSERT_NE(service, nullptr);
    listener = ads->onRewardedAdComplete.connect([this](bool watched) { completions.push_back(watched); });
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so 5.2 s runs 312 frames even if the product lands
    // just below; 0 s runs none.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.frame(1.0f / 60.0f);
  }
  void Close() {
    // A fatal assertion leaves only this helper, so the calling test carries on after it.
    ASSERT_NE(service->CloseButton(), nullptr);
    service->CloseButton()->press();
    world.frame(1.0f / 60.0f);
  }
};

TEST_F(Ads, NothingIsShownBeforeAnAdvertisementIsReady) {
  EXPECT_FALSE(ads->IsRewardedReady());
  ads->ShowRewarded();
  EXPECT_FALSE(service->IsShowing());
  // A request made too early must not count as a skipped showing either.
  EXPECT_TRUE(completions.empty());
  Seconds(2.0f);
  EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(Ads, OnlyAShowingWatchedToItsEndRewards) {
  struct Case {
    float watchSeconds;
    bool rewarded;
  } cases[] = {{5.2f, true}, {1.0f, false}, {0.0f, false}};
  for (const Case& c : cases) {
    // Cleared so that the comparison below sees this case's showing alone.
    completions.clear();
    Seconds(2.0f);
    ASSERT_TRUE(ads->IsRewardedReady());
    ads->ShowRewarded();
    EXPECT_FALSE(ads->IsRewardedReady()) << "taken by the showing";
    ASSERT_TRUE(service->IsShowing());
    Seconds(c.watchSeconds);
    Close();
    // Comparing the whole vector demands exactly one completion, not merely a correct last one.
    EXPECT_EQ(completions, std::vector<bool>{c.rewarded}) << c.watchSeconds << " s watched";
    Seconds(2.0f);
    EXPECT_TRUE(ads->IsRewardedReady()) << "the next one loads after " << c.watchSeconds << " s";
  }
}

TEST_F(Ads, AFailedShowingRaisesNothingAndLoadsAgain) {
  Seconds(2.0f);
  // Set only once an advertisement is ready, so it is the showing that fails and not the loading.
  service->failShows = true;
  engine::LogCapture log;
  ads->ShowRewarded();
  EXPECT_TRUE(log.contains("Ads show failure\nRewarded_Android\ninternalError", engine::LogLevel::error));
  EXPECT_TRUE(completions.empty());
  service->failShows = false;
  Seconds(2.0f);
  EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(Ads, EnteringAStageHidesTheBannerButNotTheMenuOrTheSettingsOnTop) {
  // Empty scenes are enough, since only the scene changes matter here.
  world.sceneRegistry().add("forest", [](engine::World&) {});
  world.sceneRegistry().add("Menu", [](engine::World&) {});
  world.sceneRegistry().add("settings", [](engine::World&) {});
  auto& scenes = systems.system<MySceneManager>();
  // Changes scene, then gives the change half a second, 30 frames, to take effect. With replace
  // false the scene is added over the current one.
  auto go = [&](const char* scene, bool replace) {
    scenes.ChangeScene(scene, replace);
    Seconds(0.5f);
  };
  Seconds(1.0f);
  go("Menu", true);
  ads->ShowBanner();
  EXPECT_TRUE(service->IsBannerShown());
  go("Menu", true);
  EXPECT_TRUE(service->IsBannerShown()) << "the menu, spelled with a capital";
  go("forest", true);
  EXPECT_FALSE(service->IsBannerShown());
  // Shown again because entering the stage hid it; otherwise the last check could not tell whether
  // the settings leave it alone.
  ads->ShowBanner();
  go("settings", false);
  EXPECT_TRUE(service->IsBannerShown()) << "the settings over a stage leave it";
}

} // namespace
