#pragma once
// Loops built from harmonics of one fundamental (an engine's drone, a hum): every
// harmonic makes whole cycles in the loop, so it repeats without a seam, and
// harmonics that would pass the Nyquist frequency when the clip is played faster
// (a source's pitch up to `maxPitch`) are left out.
#include "content/audio/SoundBuffer.h"

#include <cstdint>
#include <vector>

namespace content::synth {

struct HarmonicLoop {
  /// Hz; moved to the nearest frequency with whole cycles in the loop.
  float fundamental = 55.0f;
  /// Amplitude of harmonic 1, 2, 3 ...
  std::vector<float> amplitudes;
  double seconds = 1.0;
  /// The fastest the clip will be played (a source's pitch).
  float maxPitch = 1.0f;
  /// Seeds the harmonics' starting phases (spread phases keep the peaks down).
  std::uint64_t seed = 1;
  /// A slow wobble of the level (an engine's uneven firing), moved to whole cycles
  /// in the loop too; depth 0 for none.
  float wobbleHz = 0.0f;
  float wobbleDepth = 0.0f;
};

/// The loop, mono, normalised to a peak of 0.9.
SoundBuffer renderHarmonicLoop(const HarmonicLoop& loop, int sampleRate = SoundBuffer::kDefaultRate);

/// The frequency nearest to `hz` that makes whole cycles in `frames` frames.
float wholeCycleFrequency(float hz, std::size_t frames, int sampleRate);

} // namespace content::synth
