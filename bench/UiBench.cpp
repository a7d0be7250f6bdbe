// The interface's per-frame work on a 200-widget screen (20 rows of a panel,
// texts, icons, a button, a bar and a badge, in a vertical layout group): laying out
// what changed and batching everything into the overlay draw list, with one
// counter text and one sliding panel changing each frame. The baseline in the
// same run lays out every element and rebuilds every graphic each frame.
// Counters: draw calls handed to the back end, graphics drawn, meshes rebuilt
// and heap allocations per frame.
#include "AllocationCounter.h"
#include "BenchWorld.h"

#include "content/Content.h"
#include "content/ui/Sprites.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using namespace engine;
using namespace engine::ui;
using Image = engine::ui::Image;
using Text = engine::ui::Text;

// Exactly twice the 540 by 960 given to createCanvas below, so screen and canvas have the same
// 9:16 shape.
constexpr int kWidth = 1080, kHeight = 1920;

// The world owns every element built here; counter and slider only point into it, so they last as
// long as the Screen does. world has to stay declared above ui, because members are initialised in
// declaration order and ui is fetched from it.
struct Screen {
  bench_support::ServicedWorld world;
  Interface& ui = world.module<Interface>();
  Text* counter = nullptr;
  RectTransform* slider = nullptr;
  int graphics = 0;

  Screen() {
    world.input().screenWidth = kWidth;
    world.input().screenHeight = kHeight;
    content::addInterfaceSprites(ui);
    GameObject& canvas = createCanvas(world, "Canvas", 0, Vec2(540, 960));
    GameObject& list = createElement(world, "List", canvas.transform());
    rectOf(list).stretch();
    auto& group = list.addComponent<VerticalLayoutGroup>();
    // Twenty rows of 44 with nineteen gaps of 4 take 880 + 76 = 956, which just fits the canvas
    // height of 960. A taller row or a wider gap would overflow it.
    group.spacing = 4;
    group.childForceExpandHeight = false;
    const char* icons[] = {content::kCoinIcon, content::kLockIcon, content::kGearIcon};
    // Each row makes ten elements: the row's own panel, two texts, three icons, the button, its
    // label, the bar and the badge. Twenty rows give the 200 widgets.
    for (int i = 0; i < 20; ++i) {
      GameObject& row = createElement(world, "Row", list.transform(), Vec2(0, 44));
      row.addComponent<LayoutElement>().preferredHeight = 44;
      auto& bg = row.addComponent<Image>();
      bg.setSprite(ui.findSprite(content::kPanelSmallSprite));
      bg.setType(ImageType::sliced);
      text(row, "Stage " + std::to_string(i + 1), Vec2(-170, 0), Vec2(160, 40));
      Text& value = text(row, std::to_string(1000 * i), Vec2(-40, 0), Vec2(90, 40));
      if (i == 0) counter = &value;
      for (int k = 0; k < 3; ++k) {
        GameObject& ic = createElement(world, "Icon", row.transform(), Vec2(32));
        // The icons stand 36 apart, at x = 30, 66 and 102; being 32 wide, they leave gaps of 4.
        rectOf(ic).setAnchoredPosition(Vec2(30.0f + 36.0f * static_cast<float>(k), 0));
        ic.addComponent<Image>().setSprite(ui.findSprite(icons[k]));
      }
      GameObject& b = createElement(world, "Button", row.transform(), Vec2(80, 36));
      rectOf(b).setAnchoredPosition(Vec2(190, 0));
      b.addComponent<Image>().setSprite(ui.findSprite(content::kPanelSmallSprite));
      b.addComponent<Button>();
      text(b, "Go", Vec2(0), Vec2(70, 30));
      GameObject& bar = createElement(world, "Bar", row.transform(), Vec2(60, 6));
      rectOf(bar).setAnchoredPosition(Vec2(190, -19));
      auto& fill = bar.addComponent<Image>();
      fill.setType(ImageType::filled);
      fill.setFillMethod(FillMethod::horizontal);
      // The bars fill in steps of a twentieth, from 0.05 in the first row to 1.0 in the last.
      fill.setFillAmount(0.05f * static_cast<float>(i + 1));
      GameObject& badge = createElement(world, "Badge", row.transform(), Vec2(12));
      rectOf(badge).setAnchoredPosition(Vec2(250, 14));
      badge.addComponent<Image>().setSprite(ui.findSprite(content::kCircleSprite));
      if (i == 10) slider = &rectOf(row);
    }
    world.frame(1.0f / 60.0f);
  }
  Text& text(GameObject& parent, const std::string& s, Vec2 at, Vec2 size) {
    GameObject& go = createElement(world, "Text", parent.transform(), size);
    rectOf(go).setAnchoredPosition(at);
    auto& t = go.addComponent<Text>();
    t.setText(s);
    t.setFontSize(18);
    t.raycastTarget = false;
    return t;
  }
};

// Shared body of both interface benchmarks; they differ only in the flag, so their figures can be
// compared directly.
void run(benchmark::State& state, bool everything) {
  Screen s;
  s.ui.layoutEverythingEveryFrame = everything;
  ScreenDrawList list;
  long frame = 0;
  // Draws the interface directly instead of calling world.frame, which keeps the rest of the world
  // out of the timing.
  auto oneFrame = [&] {
    ++frame;
    // Runs from 10000 to 14999 and wraps, so the text differs from the previous frame's yet stays
    // five digits long.
    s.counter->setText(std::to_string(10000 + frame % 5000));
    s.slider->setAnchoredPosition(Vec2(static_cast<float>(frame % 40), 0)); // a row sliding in
    list.clear();
    s.ui.drawScreen(list, kWidth, kHeight);
  };
  // 5000 frames go through every counter value once, and through the slider's 40 positions many
  // times; the other 100 are spare.
  for (int i = 0; i < 5100; ++i) oneFrame(); // every counter value's glyphs, buffers at size
  std::uint64_t allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    std::uint64_t before = benchutil::AllocationCount();
    oneFrame();
    allocations += benchutil::AllocationCount() - before;
    ++frames;
  }
  // These four counters describe the last frame alone, while allocs_per_frame is a mean over all
  // timed frames.
  const InterfaceStats& st = s.ui.lastFrameStats();
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["graphics"] = st.graphics;
  state.counters["meshes_rebuilt"] = st.meshesRebuilt;
  state.counters["laid_out"] = st.laidOut;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void BM_InterfaceFrame(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameLayingOutEverything(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_InterfaceFrameLayingOutEverything)->Unit(benchmark::kMicrosecond);

/// The whole demo scene's frame (headless), with the mouse hovering over its widgets.
void BM_UiDemoSceneFrame(benchmark::State& state) {
  bench_support::ServicedWorld world;
  content::registerScenes(world.sceneRegistry());
  auto input = std::make_unique<ScriptedInput>();
  // The input is set up fully before it is handed over, since the pointer is empty after the move.
  input->setScreenSize(kWidth, kHeight);
  input->everyFrame([](InputState& s, long frame) {
    // Stays within the screen: x goes from 100 to 899 and y from 200 to 1699. As the two wrap at
    // different lengths, the path repeats only after 12000 frames.
    s.mousePosition = Vec2(static_cast<float>(100 + frame % 800), static_cast<float>(200 + frame % 1500));
  });
  world.setInputBackend(std::move(input));
  world.loadScene("ui-demo");
  // Forty simulated seconds go by untimed before counting starts.
  for (int i = 0; i < 2400; ++i) world.frame(1.0f / 60.0f);
  std::uint64_t allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    std::uint64_t before = benchutil::AllocationCount();
    // Unlike the benchmarks above, this times the whole world's frame, so allocations outside the
    // interface count too.
    world.frame(1.0f / 60.0f);
    allocations += benchutil::AllocationCount() - before;
    ++frames;
  }
  state.counters["draw_calls"] = world.module<Interface>().lastFrameStats().drawCalls;
  state.counters["graphics"] = world.module<Interface>().lastFrameStats().graphics;
  state.counters["meshes_rebuilt"] = world.module<Interface>().lastFrameStats().meshesRebuilt;
  state.counters["laid_out"] = world.module<Interface>().lastFrameStats().laidOut;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_UiDemoSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
