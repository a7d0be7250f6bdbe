// The crash and the knock: each hits at once and dies away to silence, the crash
// long, heavy and dense, the knock short and light.
#include "SoundExport.h"

#include "content/audio/ImpactSounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace content::synth;

/// dB of the RMS over [from, to) seconds against the whole sound's peak.
double levelDb(const SoundBuffer& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * s.sampleRate()), b = static_cast<std::size_t>(to * s.sampleRate());
  double sum = 0.0;
  for (std::size_t i = a; i < b && i < s.frames(); ++i) sum += static_cast<double>(s.at(i)) * s.at(i);
  return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(b - a)) / s.peak() + 1e-12);
}

TEST(ImpactSounds, HitAtOnceAndDieAway) {
  struct Case {
    const char* name;
    SoundBuffer sound;
    double seconds;
    double firstTenthAtLeast; /// dB below the peak
  };
  const Case cases[] = {
      {"crash", crashImpact(), kCrashImpactSeconds, -8.0}, // dense: loud from its first moment
      {"knock", propKnock(), kPropKnockSeconds, -16.0},
  };
  for (const Case& c : cases) {
    synth_test::exportSound(c.sound, std::string("impact-") + c.name);
    EXPECT_EQ(c.sound.channels(), 1) << c.name;
    EXPECT_NEAR(c.sound.seconds(), c.seconds, 1e-3) << c.name;
    EXPECT_GT(c.sound.peak(), 0.7f) << c.name;
    EXPECT_GT(levelDb(c.sound, 0.0, 0.1), c.firstTenthAtLeast) << c.name;
    EXPECT_LT(levelDb(c.sound, c.seconds * 0.8, c.seconds), levelDb(c.sound, 0.0, 0.1) - 30.0) << c.name << " rings on";
    EXPECT_LT(std::fabs(c.sound.at(c.sound.frames() - 1)), 1e-3f) << c.name << " stops on a step";
  }
}

} // namespace
