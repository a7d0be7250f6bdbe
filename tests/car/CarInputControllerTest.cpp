// The pointer sampler and the steering input: both slider layouts, sensitivity,
// inversion, the throttle ramp and the handbrake after a crash.
#include "game/RunFixture.h"

#include "car/CarInputController.h"
#include "car/TouchInput.h"
#include "game/GameStateController.h"
#include "inventory/GameSettings.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace {

using namespace velora;

// Plays fingers and a mouse into the world's input on a 1000 by 500 screen, runs frames, and
// checks both what the input components report and what reached the fake car. SetUp loads a scene
// with car, game state and input; each test then changes the settings or the state and calls
// Frame, which replaces the fingers and advances 1/60 s. Steering changes only with a frame, while
// the slider's width follows a setting at once. Positions are fractions of the width here but run
// from -1 to 1 in the results.
constexpr int kWidth = 1000, kHeight = 500;

struct InputTest : ::testing::Test {
  runtest::SystemsRun run;
  engine::World& world = run.world;
  GameSettings& settings = run.systems.system<GameSettings>();
  runtest::FakeCar* car = nullptr;
  TouchInput* touch = nullptr;
  CarInputController* input = nullptr;
  GameStateController* state = nullptr;

  void SetUp() override {
    world.input().screenWidth = kWidth;
    world.input().screenHeight = kHeight;
    run.load("input-test", [this](engine::World& w) {
      engine::GameObject& carObject = w.createObject("Car");
      carObject.setTag("Car");
      car = &carObject.addComponent<runtest::FakeCar>();
      engine::GameObject& game = w.createObject("GameController");
      game.setTag("GameController");
      state = &game.addComponent<GameStateController>();
      engine::GameObject& o = w.createObject("Input");
      o.setTag("InputController"); // where the run's state holder finds it
      touch = &o.addComponent<TouchInput>();
      input = &o.addComponent<CarInputController>();
    });
  }
  /// One frame with fingers at these fractions of the screen width (none: no finger).
  void Frame(std::initializer_list<float> fingers = {}) {
    world.input().touches.clear();
    int id = 0;
    for (float x : fingers) {
      engine::Touch t;
      t.id = id++;
      t.position = {x * kWidth, 0.3f * kHeight};
      world.input().touches.push_back(t);
    }
    world.frame(1.0f / 60.0f);
  }
};

// Width falls in a straight line from 1.2 at sensitivity 1 to 0.5 at 10, so 5 gives about 0.889.
// Values outside that range are held at its ends: 20 acts as 10 and -3 as 1.
TEST_F(InputTest, SliderWidthFollowsTheSensitivity) {
  struct Row {
    int sensitivity;
    float width;
  };
  for (Row r : {Row{1, 1.2f}, Row{10, 0.5f}, Row{5, 0.5f + 0.7f * 5.0f / 9.0f}, Row{20, 0.5f}, Row{-3, 1.2f}}) {
    settings.steeringSensitivity = r.sensitivity;
    EXPECT_NEAR(input->GetSliderWidth(), r.width, 1e-5f) << r.sensitivity;
  }
}

TEST_F(InputTest, CentredSliderSteersByTheDistanceFromTheMiddle) {
  struct Row {
    int sensitivity;
    bool inverted;
    float finger; // fraction of the width; negative: no finger
    float steering;
  };
  // A finger at 0.8 lies 2 x 0.8 - 1 = 0.6 right of the middle. Dividing by the slider's width and
  // turning the sign gives the steering, limited to -1 to 1: at 0.9 with width 0.5 the raw 1.6
  // becomes -1.
  const Row rows[] = {
      {5, false, 0.8f, -0.675f}, // 0.6 / 0.889: right of the middle steers negative
      {5, true, 0.8f, 0.675f},
      {5, false, -1.0f, 0.0f},
      {1, false, 0.8f, -0.5f},  // the widest slider
      {10, false, 0.9f, -1.0f}, // beyond the slider saturates
      {10, false, 0.0f, 1.0f},
  };
  for (const Row& r : rows) {
    settings.steeringSensitivity = r.sensitivity;
    settings.invertedControls = r.inverted;
    if (r.finger < 0) Frame();
    else Frame({r.finger});
    EXPECT_NEAR(input->GetSteeringValue(), r.steering, 1e-3f) << r.finger << " sensitivity " << r.sensitivity;
    EXPECT_NEAR(car->steering, r.steering, 1e-3f);
  }
}

TEST_F(InputTest, AFingerPlacedAsAFractionOfTheScreenSteersAlikeOnEveryScreen) {
  // A program's finger carries its place as a fraction of the screen: the steering
  // then comes out bit for bit the same whatever the screen's size in pixels.
  const float places[] = {0.13f, 0.5f, 0.61803f, 0.777f, 0.9f};
  const int sizes[][2] = {{1080, 1920}, {540, 960}, {1280, 720}, {1001, 333}};
  for (float x : places) {
    std::vector<float> steering;
    for (const auto& size : sizes) {
      world.input().screenWidth = size[0];
      world.input().screenHeight = size[1];
      world.input().touches.clear();
      engine::Touch t;
      t.screenFraction = engine::Vec2(x, 0.25f);
      t.position = *t.screenFraction * engine::Vec2(static_cast<float>(size[0]), static_cast<float>(size[1]));
      world.input().touches.push_back(t);
      world.frame(1.0f / 60.0f);
      // On the finger's grid, which a recorded run keeps it to.
      const float steps = static_cast<float>(velora::kFingerSteps);
      EXPECT_EQ(touch->screenPosition.x, std::nearbyint(x * steps) / steps) << size[0] << "x" << size[1];
      EXPECT_EQ(touch->pixelPosition, t.position);
      steering.push_back(input->GetSteeringValue());
    }
    for (float s : steering) EXPECT_EQ(s, steering.front()) << x;
  }
}

TEST_F(InputTest, DynamicSliderSteersFromWhereTheFingerCameDown) {
  settings.inputModeIndex = static_cast<int>(CarInputMode::DynamicSlider);
  Frame({0.8f});
  EXPECT_EQ(input->GetSteeringValue(), 0.0f); // the press point is the origin
  // Positions on the finger's grid.
  EXPECT_NEAR(input->GetSteeringSliderOrigin().x, 0.6f, 2.0f / velora::kFingerSteps);
  Frame({0.6f});
  EXPECT_NEAR(input->GetSteeringValue(), 0.4f / (0.5f + 0.7f * 5.0f / 9.0f), 2e-3f);
  Frame();
  EXPECT_EQ(input->GetSteeringValue(), 0.0f);
  EXPECT_FALSE(input->HasSliderReceivedInput());
}

TEST_F(InputTest, TheFirstFingerSteersAndTheMouseOnlyWithoutOne) {
  Frame({0.8f, 0.1f});
  EXPECT_NEAR(input->GetSteeringValue(), -0.675f, 1e-3f);
  EXPECT_EQ(touch->inputMode, InputMode::Touch);

  world.input().mousePresent = true;
  world.input().mouseHeld[0] = true;
  world.input().mousePosition = {0.2f * kWidth, 0.5f * kHeight};
  Frame();
  EXPECT_EQ(touch->inputMode, InputMode::Mouse);
  // Fractions of the screen are held to the finger's grid.
  constexpr float kGrid = 2.0f / velora::kFingerSteps;
  EXPECT_NEAR(touch->centeredScreenPosition.x, -0.6f, kGrid);
  world.input().mouseHeld[0] = false;
  Frame();
  EXPECT_TRUE(touch->justReleased);
  EXPECT_EQ(touch->inputMode, InputMode::Mouse); // kept while nothing is pressed
  EXPECT_NEAR(touch->screenPositionChange.x, -0.2f, kGrid);
  Frame();
  EXPECT_FALSE(touch->justReleased);
}

TEST_F(InputTest, ThrottleRampsOverTheFirstSecondsWhateverHappens) {
  Frame();
  // With the empty frame before, this makes 150 frames or 2.5 s. The ramp counts time and not
  // touches, and the 180 empty frames that follow carry it to its end.
  for (int i = 0; i < 149; ++i) Frame({0.9f});
  EXPECT_NEAR(car->throttle, 0.75f, 0.005f); // 2.5 s in
  for (int i = 0; i < 180; ++i) Frame();
  EXPECT_FLOAT_EQ(car->throttle, 1.0f);
  EXPECT_FALSE(car->handbrake);
}

TEST_F(InputTest, NoRampMeansFullThrottleAtOnce) {
  // A ramp of no length must give full throttle on the very first frame, not a division by zero.
  input->_timeToFullSpeed = 0.0f;
  Frame();
  EXPECT_FLOAT_EQ(car->throttle, 1.0f);
}

TEST_F(InputTest, AfterTheRunEndsOnlyTheHandbrakeReachesTheCar) {
  Frame({0.9f});
  state->SetState(GameState::postGame);
  Frame({0.9f});
  EXPECT_TRUE(car->handbrake);
  EXPECT_EQ(car->steering, 0.0f);
  EXPECT_EQ(car->throttle, 0.0f);
  EXPECT_NE(input->GetSteeringValue(), 0.0f); // the display still sees the finger
  state->SetState(GameState::inGame);
  Frame({0.9f});
  EXPECT_FALSE(car->handbrake);
  EXPECT_LT(car->steering, 0.0f);
  input->Stop(); // with a run, its state alone decides
  Frame({0.9f});
  EXPECT_FALSE(car->handbrake);
}

TEST_F(InputTest, CentredSliderOriginSitsInTheMiddleAtTheFingersHeight) {
  Frame({0.8f});
  EXPECT_EQ(input->GetSteeringSliderOrigin().x, 0.0f);
  EXPECT_NEAR(input->GetSteeringSliderOrigin().y, 2.0f * 0.3f - 1.0f, 2.0f / velora::kFingerSteps); // on the finger's grid
  settings.inputModeIndex = 7;
  EXPECT_EQ(input->GetSteeringSliderOrigin(), engine::Vec2(0.0f));
}

TEST_F(InputTest, ATouchThatBeginsOnAButtonDoesNotSteerAndOneBesideItDoes) {
  engine::ui::Theme theme;
  engine::ui::Build hud = engine::ui::Build::screen(world, theme, "HUD", {.navigable = false});
  hud.text("12345", engine::ui::TextRole::hud).size(300, 80).place(engine::ui::Place::top); // drawn, not pressed
  engine::ui::Button& pause = hud.iconButton("pause").size(120, 120).place(engine::ui::Place::right, {-20, 0}).get();
  run.frames(120); // the scene change's panel has slid away
  auto c = engine::ui::rectOf(pause.gameObject()).worldCorners();
  const float onButton = (c[0].x + c[2].x) * 0.5f / kWidth, height = (c[0].y + c[2].y) * 0.5f;
  const float beside = c[0].x / kWidth - 0.1f;
  auto frameAt = [&](float x) {
    world.input().touches.clear();
    if (x >= 0) world.input().touches.push_back({0, {x * kWidth, height}});
    world.frame(1.0f / 60.0f);
  };
  // Down on the button, then sliding across the screen: never steers.
  for (float x : {onButton, onButton - 0.1f, 0.2f, 0.1f}) {
    frameAt(x);
    EXPECT_EQ(input->GetSteeringValue(), 0.0f) << "at " << x;
    EXPECT_FALSE(input->HasSliderReceivedInput());
  }
  frameAt(-1);
  // Down beside it, at the same height: steers right away.
  frameAt(beside);
  EXPECT_LT(input->GetSteeringValue(), -0.2f);
  EXPECT_TRUE(input->HasSliderReceivedInput());
}

} // namespace
