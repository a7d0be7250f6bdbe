#pragma once
// Seeded noise (the same seed gives the same sound): white, pink (-3 dB per
// octave, for wind and cymbals) and brown (-6 dB per octave, for rumble).
#include <cstdint>

namespace content::synth {

enum class NoiseColor : std::uint8_t { white, pink, brown };

class Noise {
public:
  explicit Noise(std::uint64_t seed = 1, NoiseColor color = NoiseColor::white);
  /// The next sample, in [-1, 1].
  float next();

private:
  float white();
  std::uint64_t state_;
  NoiseColor color_;
  float b_[7] = {};
};

} // namespace content::synth
