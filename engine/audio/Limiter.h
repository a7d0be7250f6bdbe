#pragma once
// The master's soft limiter: leaves a mix under its threshold untouched; above it
// the gain comes down at once and back up slowly (no pumping on every beat), and
// what gets past in the moment it takes to come down is rounded off below the
// ceiling. No sample ever leaves it beyond the ceiling, so the mix never clips.
#include <cstddef>
#include <span>

namespace engine {

class Limiter {
public:
  /// [0, 1]: the level from which it acts (-1 dBFS).
  static constexpr float kThreshold = 0.891f;
  /// The largest sample it lets out (just under full scale).
  static constexpr float kCeiling = 0.995f;

  explicit Limiter(int sampleRate);

  /// Limits an interleaved stereo block in place, both channels by the same gain.
  void process(std::span<float> stereo);
  /// [0, 1]: the gain now (1 while nothing is being held down).
  float gain() const { return gain_; }

private:
  float attack_, release_; // per-sample smoothing factors
  float gain_ = 1.0f;
};

} // namespace engine
