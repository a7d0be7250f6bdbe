/*
 * Applies filters, reverb, echo and soft clipping to a loop without opening a seam where it
 * repeats. Effects with memory first run over the loop to fill their state, so its start already
 * carries the tail of its end. Reverb and delay also turn a mono buffer into stereo, so callers
 * must not count on the channel count staying the same.
 */
#include "content/audio/LoopEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content::synth {

void loopFilter(SoundBuffer& s, FilterMode mode, float hz, float q) {
  // One filter per channel, so left and right never share state; the buffer can have at most two
  // channels.
  Filter f[2] = {Filter(mode, s.sampleRate()), Filter(mode, s.sampleRate())};
  for (Filter& x : f) {
    x.setCutoff(hz);
    x.setResonance(q);
  }
  // A second is far longer than any of these filters rings.
  processAroundLoop(s, [&](float x, int c, std::size_t) { return f[c].process(x); },
                    static_cast<std::size_t>(s.sampleRate()));
}

void loopLowpass(SoundBuffer& s, float hz, int stages) {
  // Each stage is a complete pass with fresh filters; with 0 stages the buffer is unchanged.
  for (int i = 0; i < stages; ++i) loopFilter(s, FilterMode::lowpass, hz);
}

SoundBuffer toStereo(const SoundBuffer& s) {
  if (s.channels() == 2) return s;
  SoundBuffer out(s.frames(), 2, s.sampleRate());
  for (std::size_t i = 0; i < s.frames(); ++i) out.at(i, 0) = out.at(i, 1) = s.at(i);
  return out;
}

void loopReverb(SoundBuffer& s, const ReverbSettings& r) {
  if (s.empty()) return;
  if (s.channels() == 1) s = toStereo(s);
  StereoReverb room(s.sampleRate(), r);
  // Warmed on the loop's last ten seconds: the longest tail is down 80 dB by then.
  const std::size_t n = s.frames(), warm = std::min(n, static_cast<std::size_t>(10 * s.sampleRate()));
  for (std::size_t i = n - warm; i < n; ++i) {
    // Works on copies: this pass only fills the reverb's state, and the loop itself must stay dry
    // until the next one.
    float l = s.at(i, 0), rr = s.at(i, 1);
    room.process(l, rr);
  }
  for (std::size_t i = 0; i < n; ++i) room.process(s.at(i, 0), s.at(i, 1));
}

void loopDelay(SoundBuffer& s, const DelaySettings& d) {
  if (s.empty()) return;
  if (s.channels() == 1) s = toStereo(s);
  StereoDelay echo(s.sampleRate(), d);
  // Enough passes for the echoes of the end to have died away before the last one.
  const double length = std::max(0.001, d.seconds) * s.sampleRate();
  const double echoesPerLoop = static_cast<double>(s.frames()) / length;
  const float feedback = std::clamp(d.feedback, 0.0f, 0.9f);
  // Counts the passes for a 60 dB fall, plus one. With feedback 0.5 (6 dB per echo) and 8 echoes
  // per loop, 60 / 48.2 rounds up to 2, giving 3 passes: two to warm up and one that is written.
  const int passes = std::clamp(1 + static_cast<int>(std::ceil(60.0 / (-20.0 * std::log10(std::max(0.01f, feedback)) *
                                                                        std::max(1.0, echoesPerLoop)))),
                                2, 8);
  for (int pass = 0; pass + 1 < passes; ++pass)
    for (std::size_t i = 0; i < s.frames(); ++i) {
      float l = s.at(i, 0), r = s.at(i, 1);
      echo.process(l, r);
    }
  for (std::size_t i = 0; i < s.frames(); ++i) echo.process(s.at(i, 0), s.at(i, 1));
}

void softClip(SoundBuffer& s, float drive) {
  if (drive <= 0.0f) return;
  // Scales so that full level stays at full level while quieter samples rise: with drive 2, 1
  // stays 1 and 0.5 becomes about 0.79.
  const float norm = 1.0f / std::tanh(drive);
  for (float& x : s.samples()) x = std::tanh(drive * x) * norm;
}

} // namespace content::synth
