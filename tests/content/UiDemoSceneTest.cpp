// The interface demo as a player sees it: screenshots in portrait and landscape
// with the play button where the layout puts it, and the scene headless.
#include "content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Text.h"
#include "engine/core/ScriptedInput.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Window {
  int width, height;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

/// Where the play button's centre lands on screen, from the demo's layout: a
/// 540 x 960 reference matched on width in portrait and on height in landscape;
/// the controls column is the top half less a gap of 4.5 % of the height kept for
/// the world-space sign (portrait) or the left half (landscape), and the button
/// sits 115 units above its centre.
struct Placement {
  float scale;
  float centreX, centreY; // pixels from the top-left
};

Placement playButton(const Window& w) {
  bool landscape = w.width > w.height;
  float s = landscape ? static_cast<float>(w.height) / 960.0f : static_cast<float>(w.width) / 540.0f;
  float colX = landscape ? w.width * 0.25f : w.width * 0.5f;
  float colY = landscape ? w.height * 0.5f : w.height * (0.5f - 0.045f) * 0.5f; // from the top
  return {s, colX, colY - 115.0f * s};
}

bool green(const unsigned char* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 40; }

class UiDemoScreenshot : public ::testing::TestWithParam<Window> {};

TEST_P(UiDemoScreenshot, ShowsThePlayButtonWhereTheLayoutPutsIt) {
  const Window& w = GetParam();
  auto shot = testing_support::takeScreenshot(VELORA_BINARY, "ui-demo", 20, w.width, w.height);
  if (!shot.skipReason.empty()) GTEST_SKIP() << shot.skipReason;
  ASSERT_EQ(shot.status, 0) << shot.log;
  ASSERT_TRUE(shot.taken) << shot.log;
  ASSERT_EQ(shot.width, w.width);
  ASSERT_EQ(shot.height, w.height);

  Placement b = playButton(w);
  auto at = [&](float dx, float dy) {
    return shot.pixel(static_cast<int>(b.centreX + dx * b.scale), static_cast<int>(b.centreY + dy * b.scale));
  };
  // The button is 240 x 64 units: green inside (away from its label), not beside it.
  for (auto [dx, dy] : {std::pair{80.0f, -20.0f}, {-100.0f, 22.0f}, {100.0f, 22.0f}})
    EXPECT_TRUE(green(at(dx, dy))) << "inside the button at " << dx << ", " << dy;
  for (auto [dx, dy] : {std::pair{-140.0f, 0.0f}, {140.0f, -10.0f}, {0.0f, -45.0f}}) {
    const unsigned char* p = at(dx, dy);
    EXPECT_FALSE(green(p)) << "beside the button at " << dx << ", " << dy;
    EXPECT_LT(p[0] + p[1] + p[2], 3 * 90) << "the dark panel beside the button";
  }
  // The label is drawn in light ink over the green, and the title above.
  int light = 0;
  for (float dx = -30; dx <= 40; dx += 1)
    for (float dy = -12; dy <= 12; dy += 1) light += at(dx, dy)[2] > 200;
  EXPECT_GT(light, 30) << "no label on the button";
}

INSTANTIATE_TEST_SUITE_P(Windows, UiDemoScreenshot, ::testing::Values(Window{540, 960}, Window{1280, 720}),
                         [](const ::testing::TestParamInfo<Window>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST(UiDemoScene, RunsHeadlessAndTheButtonsAnswerTouches) {
  testing_support::TestWorld world;
  content::registerScenes(world.sceneRegistry());
  auto input = std::make_unique<engine::ScriptedInput>();
  engine::ScriptedInput& in = *input;
  in.setScreenSize(540, 960);
  world.setInputBackend(std::move(input));
  ASSERT_TRUE(world.loadScene("ui-demo"));
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
  // Touch the play button (bottom-left origin) twice.
  Placement b = playButton({540, 960});
  engine::Vec2 at(b.centreX, 960.0f - b.centreY);
  for (int k = 0; k < 2; ++k) {
    long n = world.time().frameCount() + 1;
    in.touchDown(n, 0, at);
    in.touchUp(n + 1, 0);
    world.frame(1.0f / 60.0f);
    world.frame(1.0f / 60.0f);
  }
  auto& ui = world.module<engine::ui::Interface>();
  engine::GameObject* hit = ui.raycast(at);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "PlayButton");
  bool found = false;
  for (auto* t : world.findObjectsOfType<engine::ui::Text>())
    if (t->text() == "plays: 2") found = true;
  EXPECT_TRUE(found) << "two taps, two plays";
  EXPECT_LT(ui.lastFrameStats().drawCalls, 12) << "the whole demo in a few batches";
}

} // namespace
