// The interface demo as a player sees it: screenshots in portrait and landscape
// with the play button where the layout puts it and the keyboard focus ring
// around it, and the scene headless answering touches and keys.
#include "content/Content.h"
#include "engine/core/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Window {
  int width, height;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

/// The demo headless at a window's size, after the frames a screenshot waits.
struct Demo {
  testing_support::TestWorld world;
  engine::ScriptedInput* input = nullptr;
  explicit Demo(Window w, int frames = 20) {
    content::registerScenes(world.sceneRegistry());
    auto in = std::make_unique<engine::ScriptedInput>();
    input = in.get();
    input->setScreenSize(w.width, w.height);
    world.setInputBackend(std::move(in));
    EXPECT_TRUE(world.loadScene("ui-demo"));
    run(frames);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  engine::ui::Interface& ui() { return world.module<engine::ui::Interface>(); }
  engine::ui::Button& play() {
    engine::GameObject* go = world.find("PlayButton");
    EXPECT_NE(go, nullptr);
    return *go->getComponent<engine::ui::Button>();
  }
  /// The button's rectangle in pixels: left, bottom, right, top (origin bottom-left).
  engine::Vec4 playRect() {
    auto c = engine::ui::rectOf(play().gameObject()).worldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  bool plays(int n) {
    for (auto* t : world.findObjectsOfType<engine::ui::Text>())
      if (t->text() == "plays: " + std::to_string(n)) return true;
    return false;
  }
};

bool orange(const unsigned char* p) { return p[0] > 200 && p[1] > 60 && p[1] < 140 && p[2] < 110; }
bool yellow(const unsigned char* p) { return p[0] > 150 && p[1] > 120 && p[2] < 110 && p[0] - p[2] > 80; }

class UiDemoScreenshot : public ::testing::TestWithParam<Window> {};

TEST_P(UiDemoScreenshot, ShowsThePlayButtonWhereTheLayoutPutsItWithTheKeyboardFocusAroundIt) {
  const Window& w = GetParam();
  auto shot = testing_support::takeScreenshot(VELORA_BINARY, "ui-demo", 20, w.width, w.height);
  if (!shot.skipReason.empty()) GTEST_SKIP() << shot.skipReason;
  ASSERT_EQ(shot.status, 0) << shot.log;
  ASSERT_TRUE(shot.taken) << shot.log;
  ASSERT_EQ(shot.width, w.width);
  ASSERT_EQ(shot.height, w.height);

  Demo demo(w);
  ASSERT_TRUE(demo.ui().focusRingShown());
  ASSERT_EQ(demo.ui().focused(), &demo.play());
  engine::Vec4 r = demo.playRect();
  bool landscape = w.width > w.height;
  // In the controls card: the top half in portrait, the left half in landscape.
  EXPECT_LT(landscape ? r.z : w.height - r.w, (landscape ? w.width : w.height) * 0.5f);
  auto at = [&](float x, float y) { // pixels from the bottom-left
    return shot.pixel(std::clamp(static_cast<int>(x), 0, w.width - 1), std::clamp(w.height - 1 - static_cast<int>(y), 0, w.height - 1));
  };
  float cx = (r.x + r.z) * 0.5f, cy = (r.y + r.w) * 0.5f, h = r.w - r.y;
  // The button's face is the theme's orange, away from its icon and label.
  for (auto [x, y] : {std::pair{r.x + h * 0.4f, cy}, {r.z - h * 0.4f, cy}, {cx, r.y + h * 0.15f}})
    EXPECT_TRUE(orange(at(x, y))) << "inside the button at " << x << ", " << y;
  // The label is drawn in light ink over it.
  int light = 0;
  for (float x = cx - h; x <= cx + h; x += 1)
    for (float y = cy - h * 0.2f; y <= cy + h * 0.2f; y += 1) light += at(x, y)[2] > 200;
  EXPECT_GT(light, 30) << "no label on the button";
  // The focus ring runs just outside it on every side.
  auto ringNear = [&](float x, float y, float dx, float dy) {
    for (int k = 1; k < 14; ++k)
      if (yellow(at(x + dx * static_cast<float>(k), y + dy * static_cast<float>(k)))) return true;
    return false;
  };
  EXPECT_TRUE(ringNear(cx, r.w, 0, 1)) << "above";
  EXPECT_TRUE(ringNear(cx, r.y, 0, -1)) << "below";
  EXPECT_TRUE(ringNear(r.x, cy, -1, 0)) << "left";
  EXPECT_TRUE(ringNear(r.z, cy, 1, 0)) << "right";
}

INSTANTIATE_TEST_SUITE_P(Windows, UiDemoScreenshot, ::testing::Values(Window{540, 960}, Window{1280, 720}),
                         [](const ::testing::TestParamInfo<Window>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST(UiDemoScene, RunsHeadlessAndTheButtonsAnswerTouchesAndKeys) {
  Demo demo({540, 960});
  engine::Vec4 r = demo.playRect();
  engine::Vec2 at((r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f);
  // Touch the play button twice.
  for (int k = 0; k < 2; ++k) {
    long n = demo.world.time().frameCount() + 1;
    demo.input->touchDown(n, 0, at);
    demo.input->touchUp(n + 1, 0);
    demo.run(2);
  }
  engine::GameObject* hit = demo.ui().raycast(at);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "PlayButton");
  EXPECT_TRUE(demo.plays(2)) << "two taps, two plays";
  EXPECT_FALSE(demo.ui().focusRingShown()) << "a finger hides the keyboard's focus";
  // The keys find the play button again: one press shows it, Enter presses it.
  for (engine::Key k : {engine::Key::down, engine::Key::enter}) {
    long n = demo.world.time().frameCount() + 1;
    demo.input->keyDown(n, k);
    demo.input->keyUp(n + 1, k);
    demo.run(2);
  }
  EXPECT_TRUE(demo.plays(3));
  EXPECT_LT(demo.ui().lastFrameStats().drawCalls, 12) << "the whole demo in a few batches";
}

} // namespace
