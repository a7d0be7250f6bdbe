// The engine's gearbox: where the gears lie, which are possible at a speed, how
// fast it may shift, and the pitch it settles at.
#include "AudioSystemsFixture.h"

#include "audio/CarEngineSounds.h"
#include "engine/audio/AudioSource.h"
#include "inventory/GameSettings.h"

#include <gtest/gtest.h>

namespace {

using velora::CarEngineSounds;

// With two or more gears the list is one shorter than the gear count, because the top gear's end
// is left out; a single gear still lists its end.
struct LayoutCase {
  const char* what;
  int gears;
  float topSpeed;
  std::vector<float> shiftSpeeds;
};

TEST(CarEngineGears, ShiftSpeedsGrowGeometricallyUpToTheTopSpeed) {
  const LayoutCase cases[] = {
      {"the defaults", 5, 50.0f, {3.79f, 9.48f, 18.01f, 30.81f}},
      {"two gears: 20 and 30 m/s long", 2, 50.0f, {20.0f}},
      {"one gear ends at the top speed", 1, 50.0f, {50.0f}},
      {"no gears", 0, 50.0f, {}},
  };
  for (const LayoutCase& c : cases) {
    std::vector<float> s = CarEngineSounds::ShiftSpeeds(c.gears, 1.5f, c.topSpeed);
    ASSERT_EQ(s.size(), c.shiftSpeeds.size()) << c.what;
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], c.shiftSpeeds[i], 0.01f) << c.what << " " << i;
  }
}

// At 9 m/s gear 1 still holds, up to 9.48 + 1.5 = 10.98, and gear 2 has begun at 7.98. The top
// gear gets no such early start: 31 m/s is past 30.81 but gives gear 3 alone, which lasts to
// 32.31.
TEST(CarEngineGears, NeighboursOverlapAndPastTheLastShiftOnlyTheTopGearIsLeft) {
  struct Case {
    int gears;
    float speed;
    std::vector<int> possible;
  };
  // Defaults: shifts at 3.79, 9.48, 18.01, 30.81 m/s, overlap ±1.5 m/s.
  const Case cases[] = {
      {5, 0.0f, {0}},     {5, 3.0f, {0, 1}},  {5, 7.0f, {1}}, {5, 9.0f, {1, 2}},
      {5, 31.0f, {3}},    {5, 40.0f, {4}},    {1, 10.0f, {0}}, {1, 60.0f, {0}}, // one gear: always gear 0
  };
  // One vector serves every case, so PossibleGears has to replace its contents; leftovers from the
  // case before would fail the comparison.
  std::vector<int> out;
  for (const Case& c : cases) {
    const std::vector<float> s = CarEngineSounds::ShiftSpeeds(c.gears, 1.5f, 50.0f);
    CarEngineSounds::PossibleGears(s, c.gears, 3.0f, c.speed, out);
    EXPECT_EQ(out, c.possible) << c.gears << " gears at " << c.speed << " m/s";
  }
}

class CarEngineSoundsTest : public audio_test::AudioSystems {
protected:
  // The gear count is set while the car is inactive, before the component first runs. Each call
  // adds another car and points `car` at it.
  CarEngineSounds& engineOn(int gears = 5) {
    engine::GameObject& o = carObject(50.0f);
    auto& e = o.addComponent<CarEngineSounds>();
    e._numberOfGears = gears;
    o.setActive(true);
    return e;
  }
};

// After one second the speed allows only the top gear, yet the gears between must still be passed
// through. Four upshifts half a second apart need 2 s, and the 240 frames give 4 s.
TEST_F(CarEngineSoundsTest, AcceleratingHardShiftsOneGearAtATimeAtMostEveryHalfSecond) {
  CarEngineSounds& e = engineOn();
  std::vector<std::pair<double, int>> shifts; // (time, new gear)
  // This is -1 until a gear is chosen, so the step to gear 0 also counts as a change of one.
  int last = e._lastGearIndex;
  double t = 0.0;
  for (int frame = 0; frame < 240; ++frame, t += audio_test::kFrame) {
    car->velocity = engine::Vec3(0.0f, 0.0f, std::min(45.0f, static_cast<float>(t) * 45.0f)); // 0 to 45 m/s in 1 s
    world.frame(audio_test::kFrame);
    if (e._lastGearIndex != last) {
      EXPECT_EQ(e._lastGearIndex, last + 1) << "at " << t << " s";
      shifts.emplace_back(t, e._lastGearIndex);
      last = e._lastGearIndex;
    }
  }
  ASSERT_EQ(shifts.size(), 5u) << "gear 0 on the first frame, then up to the top gear";
  EXPECT_EQ(shifts.front().second, 0);
  for (std::size_t i = 1; i < shifts.size(); ++i)
    EXPECT_GE(shifts[i].first - shifts[i - 1].first, 0.5 - 1e-6) << "shift " << i;
  EXPECT_EQ(e._lastGearIndex, 4);
}

TEST_F(CarEngineSoundsTest, AtRestItSettlesInFirstGearAtMinPitchAtTheEffectsVolume) {
  w.system<velora::GameSettings>().EffectsVolume = 0.5f;
  CarEngineSounds& e = engineOn();
  run(8.0);
  ASSERT_NE(e.EngineSource(), nullptr);
  EXPECT_TRUE(e.EngineSource()->isPlaying());
  EXPECT_EQ(e._lastGearIndex, 0);
  EXPECT_NEAR(e.EngineSource()->pitch(), config.MinPitch, 0.01f);
  EXPECT_NEAR(e.EngineSource()->volume(), 0.5f, 1e-4f);
  // At the end of a gear the pitch heads for MaxPitch; a higher gear starts higher up.
  car->velocity = engine::Vec3(0.0f, 0.0f, 50.0f);
  // Leaves time for four upshifts, at least 2 s, and then for the pitch to settle.
  run(8.0);
  EXPECT_EQ(e._lastGearIndex, 4);
  EXPECT_NEAR(e.EngineSource()->pitch(), config.MaxPitch, 0.01f);
}

TEST_F(CarEngineSoundsTest, NoGearsLeavesTheChannelAlone) {
  // A negative count is broken content; it must not index a gear that is not there.
  for (int gears : {0, -1}) {
    CarEngineSounds& e = engineOn(gears);
    car->velocity = engine::Vec3(0.0f, 0.0f, 20.0f);
    run(1.0);
    ASSERT_NE(e.EngineSource(), nullptr) << gears;
    EXPECT_FALSE(e.EngineSource()->isPlaying()) << gears;
    EXPECT_EQ(e.EngineSource()->pitch(), 1.0f) << gears;
    EXPECT_EQ(e._lastGearIndex, -1) << gears;
  }
}

} // namespace
