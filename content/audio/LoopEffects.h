#pragma once
// Effects for loops: each runs over the loop as if it had already been playing,
// so a filter's or a reverb's tail at the end carries on into the start and the
// loop point has no seam. A stateful effect is run round the loop once to warm up
// and then again to write; linear effects whose memory is shorter than the loop
// then give exactly the sound of the loop playing forever.
#include "content/audio/Filter.h"
#include "content/audio/SoundBuffer.h"
#include "content/audio/StreamEffects.h"

#include <algorithm>

namespace content::synth {

/// Runs `fx(sample, channel, frame)` (returning the new sample) over every frame,
/// after warming it up on the loop's last `warmFrames` (all of it by default, at
/// least as long as the effect's memory), so the start follows on from the end.
/// `fx` keeps its own state per channel; anything it changes with the frame (a
/// filter sweep) must repeat with the loop.
template <class Fx>
void processAroundLoop(SoundBuffer& s, Fx&& fx, std::size_t warmFrames = static_cast<std::size_t>(-1)) {
  const std::size_t n = s.frames();
  for (std::size_t i = n - std::min(n, warmFrames); i < n; ++i)
    for (int c = 0; c < s.channels(); ++c) fx(s.at(i, c), c, i);
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < s.channels(); ++c) s.at(i, c) = fx(s.at(i, c), c, i);
}

/// A two-pole filter round the loop, one per channel.
void loopFilter(SoundBuffer& s, FilterMode mode, float hz, float q = 0.70710678f);
/// `stages` low-pass filters in a row (12 dB per octave each): what the loop must
/// lose before it is played faster than its own rate.
void loopLowpass(SoundBuffer& s, float hz, int stages);

/// A stereo room (parallel combs into all-passes); a mono sound becomes stereo.
void loopReverb(SoundBuffer& s, const ReverbSettings& r);

/// Echoes; a mono sound becomes stereo.
void loopDelay(SoundBuffer& s, const DelaySettings& d);

/// tanh saturation at `drive`, rescaled so full scale stays full scale.
void softClip(SoundBuffer& s, float drive);

/// The same sound in stereo (a stereo sound is returned as it is).
SoundBuffer toStereo(const SoundBuffer& s);

} // namespace content::synth
