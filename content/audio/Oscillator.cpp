/*
 * Builds each waveform by adding up sines, then plays it by reading the finished tables with
 * linear interpolation. The tables are made once, on first use, and shared by all oscillators,
 * each of which keeps only pointers into them and its own phase. setFrequency picks two
 * neighbouring tables and their blend; next reads both at the current phase, then advances it.
 */
#include "content/audio/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::synth {
namespace {

constexpr int kTableSize = 2048;  // samples per cycle
constexpr int kLevels = 11;       // 2^0 ... 2^10 harmonics
constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// One waveform's tables, level j holding harmonics 1 .. 2^j, each with a guard sample.
struct Tables {
  std::array<std::vector<float>, kLevels> level;
};

float amplitude(Waveform w, int k) {
  switch (w) {
    case Waveform::saw: return static_cast<float>(2.0 / (std::numbers::pi * k)) * (k % 2 ? 1.0f : -1.0f);
    case Waveform::square: return k % 2 ? static_cast<float>(4.0 / (std::numbers::pi * k)) : 0.0f;
    case Waveform::triangle:
      return k % 2 ? static_cast<float>(8.0 / (9.869604401089358 * k * k)) * ((k / 2) % 2 ? -1.0f : 1.0f) : 0.0f;
    case Waveform::sine: return k == 1 ? 1.0f : 0.0f;
  }
  return 0.0f;
}

// The static array is filled on the first call, so that call pays for all four waveforms. The
// enum's value is the index: a new Waveform needs both the array and the wi loop enlarged.
const Tables& tablesOf(Waveform w) {
  static const std::array<Tables, 4> all = [] {
    std::vector<float> sine(kTableSize);
    for (int i = 0; i < kTableSize; ++i) sine[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    std::array<Tables, 4> t;
    for (int wi = 0; wi < 4; ++wi) {
      auto wave = static_cast<Waveform>(wi);
      std::vector<double> acc(kTableSize, 0.0);
      int done = 0;
      for (int j = 0; j < kLevels; ++j) {
        // Each level adds the harmonics above the previous one.
        for (int k = done + 1; k <= (1 << j); ++k) {
          float a = amplitude(wave, k);
          if (a == 0.0f) continue;
          // Harmonic k at sample i is the base sine read at k * i, wrapped to one cycle: k = 3 and
          // i = 1000 read sample 3000 % 2048 = 952.
          for (int i = 0; i < kTableSize; ++i) acc[static_cast<std::size_t>(i)] += a * sine[static_cast<std::size_t>((static_cast<long>(k) * i) % kTableSize)];
        }
        done = 1 << j;
        auto& table = t[static_cast<std::size_t>(wi)].level[static_cast<std::size_t>(j)];
        table.resize(kTableSize + 1);
        for (int i = 0; i < kTableSize; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(acc[static_cast<std::size_t>(i)]);
        table[kTableSize] = table[0];
      }
    }
    return t;
  }();
  return all[static_cast<std::size_t>(w)];
}

} // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate) : waveform_(waveform), rate_(sampleRate) {
  setFrequency(440.0f);
}

void Oscillator::setFrequency(float hz) {
  hz_ = std::fabs(hz);
  increment_ = static_cast<double>(hz_) / rate_;
  const Tables& t = tablesOf(waveform_);
  // Harmonics that fit below Nyquist; the richer table has at most that many.
  float allowed = hz_ > 0.0f ? 0.5f * static_cast<float>(rate_) / hz_ : 1e9f;
  if (allowed < 1.0f) {
    rich_ = poor_ = nullptr; // above Nyquist: nothing can be played
    return;
  }
  // At 440 Hz and a rate of 44100, allowed is about 50.1 and x about 5.65: level 5 (32 harmonics)
  // is blended with level 4 at weight 0.65.
  float x = std::min(std::log2(allowed), static_cast<float>(kLevels - 1));
  int a = static_cast<int>(std::floor(x));
  if (a >= kLevels - 1) {
    rich_ = poor_ = t.level[kLevels - 1].data();
    richWeight_ = 1.0f;
    return;
  }
  rich_ = t.level[static_cast<std::size_t>(a)].data();
  poor_ = t.level[static_cast<std::size_t>(a > 0 ? a - 1 : 0)].data();
  richWeight_ = a > 0 ? x - static_cast<float>(a) : 1.0f;
}

void Oscillator::setPhase(double phase) {
  phase_ = phase - std::floor(phase);
  // A phase a hair below a whole cycle rounds up to 1, one past the table.
  if (phase_ >= 1.0) phase_ = 0.0;
}

float Oscillator::next() {
  float out = 0.0f;
  if (rich_) {
    double p = phase_ * kTableSize;
    // phase_ stays below 1, so i is at most 2047 and i + 1 reaches no further than the guard
    // sample.
    auto i = static_cast<std::size_t>(p);
    auto f = static_cast<float>(p - static_cast<double>(i));
    float r = rich_[i] + (rich_[i + 1] - rich_[i]) * f;
    float q = poor_[i] + (poor_[i + 1] - poor_[i]) * f;
    out = q + (r - q) * richWeight_;
  }
  // The phase runs on even while the tone is silent above Nyquist, so it comes back in step. An
  // increment may exceed a whole cycle, hence floor.
  phase_ += increment_;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return out;
}

} // namespace content::synth
