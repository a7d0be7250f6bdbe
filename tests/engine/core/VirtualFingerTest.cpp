// The virtual finger that keys, the D-pad and a stick move, driven through the
// scripted back end as a headless run drives it: where it comes down, how fast it
// slides, how it comes back and lifts, and how real touches and the mouse win.
#include "engine/core/ScriptedInput.h"
#include "engine/core/VirtualFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1000, kHeight = 2000;
/// Half-width of the game's default steering slider, in centred screen units.
constexpr float kDefaultSlider = 0.889f;

struct FingerFixture : ::testing::Test {
  ScriptedInput input;
  InputState state;
  long frame = 0;

  void SetUp() override { input.setScreenSize(kWidth, kHeight); }
  /// The frame the next step() samples.
  long next() const { return frame + 1; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) input.sample(state, ++frame, kFrame);
  }
  const Touch* finger() const {
    for (const Touch& t : state.touches)
      if (t.isVirtual) return &t;
    return nullptr;
  }
  /// The finger's x in centred screen units: -1 left edge, 0 middle, 1 right edge.
  float centredX() const { return finger()->position.x / (kWidth * 0.5f) - 1.0f; }
};

TEST_F(FingerFixture, KeysSlideItAtTheSteeringRateThenItEasesBackAndLifts) {
  input.keyDown(next(), Key::right);
  step();
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::began);
  EXPECT_EQ(finger()->id, VirtualFinger::kTouchId);
  // Down at the origin: a slider measured from the press point starts at zero.
  EXPECT_FLOAT_EQ(finger()->position.x, kWidth * 0.5f);
  EXPECT_FLOAT_EQ(finger()->position.y, kHeight * 0.25f);

  step();
  EXPECT_EQ(finger()->phase, TouchPhase::moved);
  EXPECT_NEAR(centredX(), 2.0f * 2.5f * kFrame, 1e-4f) << "2.5 screen widths per second, not a jump to full lock";

  int framesToLock = 1;
  while (centredX() < kDefaultSlider && framesToLock < 60) {
    step();
    ++framesToLock;
  }
  EXPECT_LE(framesToLock * kFrame, 0.2f) << "the default slider's edge in a fraction of a second";
  step(30);
  EXPECT_FLOAT_EQ(centredX(), 1.0f) << "it stops at the screen's edge, past full lock";
  EXPECT_EQ(finger()->phase, TouchPhase::stationary);

  input.keyUp(next(), Key::right);
  float last = centredX(), firstStep = 0.0f, lastStep = 0.0f;
  int framesBack = 0;
  while (finger() && finger()->phase != TouchPhase::ended && framesBack < 120) {
    step();
    ++framesBack;
    const float x = centredX();
    ASSERT_LE(x, last) << "it only goes back";
    lastStep = last - x;
    if (framesBack == 1) firstStep = lastStep;
    last = x;
  }
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::ended) << "it lifts once back at the origin";
  EXPECT_FLOAT_EQ(centredX(), 0.0f);
  EXPECT_LE(framesBack * kFrame, 0.3f);
  EXPECT_GT(firstStep, 2.0f * lastStep) << "eases: fast at first, slow near the origin";
  step();
  EXPECT_EQ(finger(), nullptr);
}

TEST_F(FingerFixture, EverySteeringInputMovesItTheRightWay) {
  struct Case {
    const char* what;
    std::function<void(ScriptedInput&, long)> press;
    float side; // sign of the finger's offset after a while; 0: down at the origin
  } cases[] = {
      {"right arrow", [](ScriptedInput& in, long f) { in.keyDown(f, Key::right); }, 1.0f},
      {"D", [](ScriptedInput& in, long f) { in.keyDown(f, Key::d); }, 1.0f},
      {"left arrow", [](ScriptedInput& in, long f) { in.keyDown(f, Key::left); }, -1.0f},
      {"A", [](ScriptedInput& in, long f) { in.keyDown(f, Key::a); }, -1.0f},
      {"D-pad right", [](ScriptedInput& in, long f) { in.gamepadButtonDown(f, GamepadButton::dpadRight); }, 1.0f},
      {"D-pad left", [](ScriptedInput& in, long f) { in.gamepadButtonDown(f, GamepadButton::dpadLeft); }, -1.0f},
      {"stick left", [](ScriptedInput& in, long f) { in.stick(f, Vec2(-1.0f, 0.0f)); }, -1.0f},
      {"both arrows cancel",
       [](ScriptedInput& in, long f) {
         in.keyDown(f, Key::left);
         in.keyDown(f, Key::right);
       },
       0.0f},
  };
  for (const Case& c : cases) {
    ScriptedInput in;
    in.setScreenSize(kWidth, kHeight);
    InputState s;
    c.press(in, 1);
    for (long f = 1; f <= 20; ++f) in.sample(s, f, kFrame);
    ASSERT_EQ(s.touchCount(), 1) << c.what;
    const float x = s.touches[0].position.x / (kWidth * 0.5f) - 1.0f;
    if (c.side == 0.0f) EXPECT_FLOAT_EQ(x, 0.0f) << c.what;
    else EXPECT_FLOAT_EQ(x, c.side) << c.what;
  }
}

TEST_F(FingerFixture, TheStickHasADeadZoneAndSetsHowFarTheFingerGoes) {
  struct Case {
    Vec2 raw;
    bool down;    // the finger comes down at all
    float offset; // where it settles, a fraction of its travel
  } cases[] = {
      {{0.10f, 0.0f}, false, 0.0f},   // a resting stick's wander
      {{-0.23f, 0.0f}, false, 0.0f},  // just inside the dead zone
      {{0.15f, 0.15f}, false, 0.0f},  // the zone is round: 0.21 from centre
      {{0.62f, 0.0f}, true, 0.5f},    // half-way between the zone's edge and full travel
      {{1.0f, 0.0f}, true, 1.0f},     // full travel
      {{0.0f, 1.0f}, false, 0.0f},    // pushed straight up: nothing to steer
      {{NAN, 0.0f}, false, 0.0f},     // a broken reading is rest
  };
  for (const Case& c : cases) {
    ScriptedInput in;
    in.setScreenSize(kWidth, kHeight);
    InputState s;
    in.stick(1, c.raw);
    for (long f = 1; f <= 30; ++f) in.sample(s, f, kFrame);
    EXPECT_TRUE(s.gamepadConnected);
    EXPECT_EQ(in.virtualFinger().down(), c.down) << c.raw.x << ", " << c.raw.y;
    EXPECT_NEAR(in.virtualFinger().offset(), c.offset, 1e-3f) << c.raw.x << ", " << c.raw.y;
  }
}

TEST_F(FingerFixture, ARealTouchOrTheMouseLiftsItAndKeepsItUp) {
  struct Case {
    const char* what;
    std::function<void(ScriptedInput&, long)> press, release;
    int framesToReturn; // after the release
  } cases[] = {
      // A lifting touch still counts in its last frame.
      {"touch", [](ScriptedInput& in, long f) { in.touchDown(f, 0, Vec2(100.0f, 300.0f)); },
       [](ScriptedInput& in, long f) { in.touchUp(f, 0); }, 2},
      {"mouse", [](ScriptedInput& in, long f) { in.mouseDown(f, Vec2(100.0f, 300.0f)); },
       [](ScriptedInput& in, long f) { in.mouseUp(f); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedInput in;
    in.setScreenSize(kWidth, kHeight);
    InputState s;
    long f = 0;
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) in.sample(s, ++f, kFrame);
    };
    in.keyDown(1, Key::right);
    step(10);
    ASSERT_TRUE(in.virtualFinger().down());

    c.press(in, f + 1);
    step(1);
    EXPECT_FALSE(in.virtualFinger().down());
    if (c.what == std::string("touch")) {
      ASSERT_EQ(s.touchCount(), 2);
      EXPECT_FALSE(s.touches[0].isVirtual) << "the first touch is the real one";
      EXPECT_EQ(s.touches[1].phase, TouchPhase::ended);
    } else {
      ASSERT_EQ(s.touchCount(), 1);
      EXPECT_EQ(s.touches[0].phase, TouchPhase::ended) << "so the mouse is the pointer from the next frame";
    }
    step(30); // the key is still held
    EXPECT_FALSE(in.virtualFinger().down());
    EXPECT_FALSE(s.touchCount() == 1 && s.touches[0].isVirtual);

    c.release(in, f + 1);
    step(c.framesToReturn - 1);
    EXPECT_FALSE(in.virtualFinger().down());
    step(1);
    ASSERT_TRUE(in.virtualFinger().down()) << "the held key brings it back";
    EXPECT_EQ(s.touches.back().phase, TouchPhase::began);
    EXPECT_FLOAT_EQ(s.touches.back().position.x, kWidth * 0.5f) << "from the origin, not where it was";
  }
}

TEST_F(FingerFixture, TouchesClearedUnderItLayItDownAgainFromTheOrigin) {
  input.keyDown(next(), Key::right);
  step(10);
  ASSERT_TRUE(input.virtualFinger().down());
  state.touches.clear(); // the state is shared with the game, which may do this
  step();
  ASSERT_NE(finger(), nullptr);
  EXPECT_EQ(finger()->phase, TouchPhase::began);
  EXPECT_FLOAT_EQ(finger()->position.x, kWidth * 0.5f);
}

TEST_F(FingerFixture, TypingIntoATextFieldNeitherSteersNorPauses) {
  state.textInputActive = true;
  input.keyDown(next(), Key::d);
  input.keyDown(next(), Key::p);
  input.typeText(next(), "dp");
  step(10);
  EXPECT_EQ(finger(), nullptr);
  EXPECT_FALSE(state.pauseRequested);
  EXPECT_TRUE(state.getKey(Key::d)) << "the keys themselves are still there";

  state.textInputActive = false;
  input.keyDown(next(), Key::p);
  step();
  EXPECT_TRUE(state.pauseRequested);
  EXPECT_NE(finger(), nullptr) << "the held D steers again";
  step();
  EXPECT_FALSE(state.pauseRequested) << "one frame only";
}

TEST(ScriptedInput, HasAMouseOnlyOnceTheScriptUsesOne) {
  ScriptedInput in;
  InputState s;
  in.sample(s, 1, kFrame);
  EXPECT_FALSE(s.mousePresent);
  in.mouseMove(2, Vec2(10.0f, 10.0f));
  in.sample(s, 2, kFrame);
  in.sample(s, 3, kFrame);
  EXPECT_TRUE(s.mousePresent);
  in.setMousePresent(false);
  in.sample(s, 4, kFrame);
  EXPECT_FALSE(s.mousePresent);
}

} // namespace
