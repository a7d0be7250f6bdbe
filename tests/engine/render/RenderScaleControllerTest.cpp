// The automatic render scale against model machines whose frame time follows the
// number of pixels drawn, with the frame-time statistics of the reports.
#include "engine/Services.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameTimeStats.h"
#include "engine/render/RenderScaleController.h"
#include "engine/render/Rendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace {

constexpr float kTarget = 1.0f / 60.0f;

/// Seconds a frame takes at a scale.
using Machine = std::function<float(float scale)>;

/// A machine with a fixed cost and a cost per pixel of the full-size view.
Machine fillBound(float fixedMs, float fullPixelsMs) {
  return [=](float s) { return (fixedMs + fullPixelsMs * s * s) / 1000.0f; };
}

struct Tally {
  int ups = 0, downs = 0;
  float secondsAtOrBelow = 0.0f; // at or below a scale of interest
};

/// Feeds the controller the machine's frames for a stretch of real time.
Tally drive(RenderScaleController& c, const Machine& m, float seconds, float watchScale = 0.0f) {
  Tally r;
  for (float t = 0.0f; t < seconds;) {
    float before = c.scale();
    float frame = m(before);
    t += frame;
    if (before <= watchScale + 1e-4f) r.secondsAtOrBelow += frame;
    if (c.addFrame(frame, kTarget)) (c.scale() > before ? r.ups : r.downs)++;
  }
  return r;
}

TEST(RenderScaleController, SettlesOnTheLargestScaleThatHoldsTheTarget) {
  struct Case {
    const char* machine;
    float fixedMs, pixelsMs;
    float expectedLow, expectedHigh; // the scale it must end in
  } cases[] = {
      {"fast enough at full size", 2.0f, 10.0f, 1.0f, 1.0f},
      {"a phone-sized view on two cores", 1.0f, 26.0f, 0.7f, 0.8f},   // fits from 0.76 down
      {"a large view on two cores", 1.0f, 40.0f, 0.55f, 0.65f},        // fits from 0.61 down
      {"hopeless: stays at the smallest", 20.0f, 40.0f, 0.5f, 0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.machine);
    RenderScaleController c;
    Machine m = fillBound(k.fixedMs, k.pixelsMs);
    drive(c, m, 30.0f);
    EXPECT_GE(c.scale(), k.expectedLow - 1e-4f);
    EXPECT_LE(c.scale(), k.expectedHigh + 1e-4f);
    // Settled: the last half minute changes the scale at most once more.
    Tally later = drive(c, m, 30.0f);
    EXPECT_LE(later.ups + later.downs, 1);
  }
}

TEST(RenderScaleController, ComesBackUpWhenTheLoadLightens) {
  RenderScaleController c;
  drive(c, fillBound(1.0f, 40.0f), 20.0f);
  ASSERT_LT(c.scale(), 0.7f);
  drive(c, fillBound(1.0f, 8.0f), 30.0f);
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
}

TEST(RenderScaleController, ASizeThatCannotBeHeldIsTriedLessAndLessOften) {
  // Above 0.75 the frame time jumps (a cliff the pixel model cannot foresee): every
  // try at 0.8 misses. Trying again every two seconds would swing all minute long.
  RenderScaleController c;
  Machine cliff = [](float s) { return (s > 0.751f ? 25.0f : 7.0f) / 1000.0f; };
  c.reset(0.75f);
  Tally r = drive(c, cliff, 60.0f, 0.75f);
  EXPECT_GE(r.ups, 1);
  EXPECT_LE(r.ups, 6);
  EXPECT_GT(r.secondsAtOrBelow, 0.85f * 60.0f) << "the scale spends its time at the size that holds";
}

TEST(RenderScaleController, OneLongFrameDoesNotLowerTheScale) {
  RenderScaleController c;
  Machine fine = fillBound(1.0f, 10.0f);
  drive(c, fine, 2.0f);
  c.addFrame(0.5f, kTarget); // a scene load
  drive(c, fine, 2.0f);
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
}

TEST(RenderScaleController, BurstsOfSlowFramesFromElsewhereDoNotLowerTheScale) {
  // Every 40 frames another program takes the cores for a third of a second: eight
  // 40 ms frames in a row. A smaller view would not shorten them.
  RenderScaleController c;
  for (int i = 0; i < 40 * 60; ++i) {
    float frame = (i % 40) < 8 ? 0.040f : 0.012f;
    EXPECT_FALSE(c.addFrame(frame, kTarget)) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
}

TEST(RenderScaleController, IgnoresFramesThatMeanNothing) {
  RenderScaleController c;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(c.addFrame(nan, kTarget));
    EXPECT_FALSE(c.addFrame(inf, kTarget));
    EXPECT_FALSE(c.addFrame(-1.0f, kTarget));
    EXPECT_FALSE(c.addFrame(0.05f, 0.0f)); // no target
    EXPECT_FALSE(c.addFrame(0.05f, nan));
  }
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
}

TEST(RenderScaleController, KeepsItsBoundsWhateverItIsTold) {
  RenderScaleController::Tuning t;
  t.minScale = 0.1f; // below what any view is drawn at
  t.maxScale = 3.0f;
  RenderScaleController c(t);
  EXPECT_FLOAT_EQ(c.tuning().minScale, 0.25f);
  EXPECT_FLOAT_EQ(c.tuning().maxScale, 1.0f);
  drive(c, fillBound(100.0f, 100.0f), 20.0f);
  EXPECT_FLOAT_EQ(c.scale(), 0.25f);
  c.reset(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
}

TEST(Rendering, RenderScaleIsClampedAndAutomaticOnlyWithPixels) {
  World world;
  addEngineServices(world);
  Rendering& r = world.module<Rendering>();
  EXPECT_FLOAT_EQ(r.renderScale(), 1.0f) << "full size unless asked";
  r.setRenderScale(0.1f);
  EXPECT_FLOAT_EQ(r.renderScale(), Rendering::kMinRenderScale);
  r.setRenderScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(r.renderScale(), 1.0f);

  // The null back end's frame times are not a display's: the scale stays.
  r.setAutoRenderScale(true);
  for (int i = 0; i < 600; ++i) r.reportFrameTime(0.1f, kTarget);
  EXPECT_FLOAT_EQ(r.renderScale(), 1.0f);
  r.setRenderScale(0.75f);
  EXPECT_FALSE(r.autoRenderScale()) << "a fixed scale ends the automatic one";
  EXPECT_FLOAT_EQ(r.renderScale(), 0.75f);
}

/// A back end that counts as a display, so the automatic scale follows its frames.
class PixelBackend : public NullRenderBackend {
public:
  bool drawsPixels() const override { return true; }
};

TEST(Rendering, TheAutomaticScaleIsToldOnceAndItsLaterStepsOnlyAtTheDebugLevel) {
  // It was an info line at every step through a windowed run.
  World world;
  addEngineServices(world);
  Rendering& r = world.module<Rendering>();
  r.setBackend(std::make_unique<PixelBackend>());
  r.setAutoRenderScale(true);
  LogCapture log;
  for (int second = 0; second < 60; ++second) {
    const float frame = second % 20 < 10 ? 0.05f : 0.002f; // slow, then fast, then slow...
    for (int i = 0; i < 60; ++i) r.reportFrameTime(frame, kTarget);
  }
  int info = 0, debug = 0;
  for (const LogLine& l : log.lines()) {
    ASSERT_EQ(l.text.rfind("render: 3D view at ", 0), 0u) << l.text;
    info += l.level == LogLevel::info;
    debug += l.level == LogLevel::debug;
  }
  EXPECT_EQ(info, 1);
  EXPECT_GE(debug, 2) << "the scale went down and up again";
}

TEST(FrameTimeStats, MeanAndNearestRankPercentiles) {
  FrameTimeStats s(100);
  EXPECT_EQ(s.mean(), 0.0);
  EXPECT_EQ(s.percentile(95), 0.0);
  for (int i = 100; i >= 1; --i) s.add(i / 1000.0); // out of order on purpose
  EXPECT_NEAR(s.mean(), 0.0505, 1e-12);
  struct {
    double p, expected;
  } cases[] = {{95, 0.095}, {50, 0.050}, {0, 0.001}, {100, 0.100}, {250, 0.100}, {-5, 0.001}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(s.percentile(c.p), c.expected) << c.p;
  EXPECT_DOUBLE_EQ(s.max(), 0.1);
}

} // namespace
