#pragma once
// Band-limited oscillators: each waveform is kept as single-cycle tables with
// 1, 2, 4 ... 1024 harmonics, and a tone reads the two richest tables that stay
// below the Nyquist frequency, blended by how far it is between them. So no
// harmonic ever folds back (no aliasing whine as the pitch rises), and the
// brightness changes smoothly, without a step, as a sweep crosses an octave.
#include <cstdint>

namespace content::synth {

enum class Waveform : std::uint8_t { sine, triangle, saw, square };

class Oscillator {
public:
  explicit Oscillator(Waveform waveform = Waveform::sine, int sampleRate = 44100);

  /// Hz; may change every sample (the phase runs on, so a change never clicks).
  void setFrequency(float hz);
  float frequency() const { return hz_; }
  /// [0, 1) of a cycle.
  void setPhase(double phase);
  double phase() const { return phase_; }
  /// The next sample, in about [-1, 1].
  float next();

private:
  Waveform waveform_;
  int rate_;
  float hz_ = 0.0f;
  double phase_ = 0.0;
  double increment_ = 0.0;
  const float* rich_ = nullptr; // the table with the more harmonics
  const float* poor_ = nullptr;
  float richWeight_ = 1.0f;
};

} // namespace content::synth
