#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Constant-power pan: (left, right) gains for pan in [-1, 1].
void panGains(float pan, float& left, float& right) {
  float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * math::kPi;
  left = std::cos(a);
  right = std::sin(a);
}

/// Catmull-Rom through four neighbouring samples.
inline float cubic(float xm1, float x0, float x1, float x2, float t) {
  float c1 = 0.5f * (x1 - xm1);
  float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

struct ClipReader {
  const AudioClip& clip;
  long frames;
  bool loop;
  /// Sample of a frame index that may lie outside the clip: wrapped for a loop, else silence.
  float at(long i, int channel) const {
    if (i < 0 || i >= frames) {
      if (!loop) return 0.0f;
      i %= frames;
      if (i < 0) i += frames;
    }
    return clip.sample(static_cast<std::size_t>(i), channel);
  }
  float read(double pos, int channel) const {
    double fl = std::floor(pos);
    long i = static_cast<long>(fl);
    auto t = static_cast<float>(pos - fl);
    if (i >= 1 && i + 2 < frames) {
      std::size_t k = static_cast<std::size_t>(i);
      return cubic(clip.sample(k - 1, channel), clip.sample(k, channel), clip.sample(k + 1, channel),
                   clip.sample(k + 2, channel), t);
    }
    return cubic(at(i - 1, channel), at(i, channel), at(i + 1, channel), at(i + 2, channel), t);
  }
};

} // namespace

NullAudioBackend::NullAudioBackend(int sampleRate) : rate_(std::clamp(sampleRate, 8000, 192000)) {}

NullAudioBackend::~NullAudioBackend() {
  if (!wav_.isOpen()) return;
  std::string why;
  if (!wav_.finish(why)) log::error("Audio: " + why);
}

bool NullAudioBackend::recordToWav(const std::filesystem::path& path, std::string& error) {
  return wav_.open(path, rate_, 2, error);
}

bool NullAudioBackend::finishWav(std::string& error) { return wav_.finish(error); }

void NullAudioBackend::mix(std::span<const Voice> voices, float masterVolume, float seconds) {
  if (!mixing() || !(seconds > 0.0f)) return;
  // Whole output frames up to the real time reached, so rounding never drifts.
  seconds_ += seconds;
  auto target = static_cast<std::uint64_t>(std::llround(seconds_ * rate_));
  if (target <= frames_) return;
  std::size_t n = static_cast<std::size_t>(target - frames_);
  block_.assign(n * 2, 0.0f);
  for (const Voice& v : voices) mixVoice(v, n);

  master_ = std::max(0.0f, masterVolume);
  float m0 = lastMaster_ < 0.0f ? master_ : lastMaster_;
  for (std::size_t k = 0; k < n; ++k) {
    float m = m0 + (master_ - m0) * static_cast<float>(k + 1) / static_cast<float>(n);
    block_[2 * k] *= m;
    block_[2 * k + 1] *= m;
    peak_ = std::max({peak_, std::fabs(block_[2 * k]), std::fabs(block_[2 * k + 1])});
  }
  lastMaster_ = master_;
  if (wav_.isOpen() && !wav_.write(block_.data(), n)) {
    std::string why;
    wav_.finish(why);
    log::error("Audio: the WAV file could not be written on (" + why + "); the mix is no longer recorded");
  }
  if (keep_) kept_.insert(kept_.end(), block_.begin(), block_.end());
  frames_ = target;
}

void NullAudioBackend::mixVoice(const Voice& v, std::size_t n) {
  if (!v.inUse || v.state != VoiceState::playing || !v.clip || !(v.advance > 0.0)) return;
  if (v.gain <= 0.0f && v.lastGain <= 0.0f) return;
  const AudioClip& clip = *v.clip;
  ClipReader r{clip, static_cast<long>(clip.frames()), v.loop};
  const double length = static_cast<double>(clip.frames());

  // Steps ramp from last frame's pitch to this one's and add up to exactly the
  // advance the front end applies, so the next frame starts where this one ended.
  const double p0 = v.lastPitch, p1 = v.pitch;
  const double mean = 0.5 * (p0 + p1);
  const double base = v.advance / static_cast<double>(n);
  const float fn = static_cast<float>(n);

  float l0, r0, l1, r1;
  if (clip.channels() == 1) {
    panGains(v.lastPan, l0, r0);
    panGains(v.pan, l1, r1);
  } else {
    l0 = r0 = l1 = r1 = 1.0f;
  }
  l0 *= v.lastGain;
  r0 *= v.lastGain;
  l1 *= v.gain;
  r1 *= v.gain;

  // Step k is base · (p0 + (p1 - p0)(k + ½)/n) / mean: linear in k.
  double step = mean > 1e-9 ? base * (p0 + (p1 - p0) * 0.5 / static_cast<double>(n)) / mean : base;
  const double stepChange = mean > 1e-9 ? base * (p1 - p0) / static_cast<double>(n) / mean : 0.0;
  double pos = v.position;
  for (std::size_t k = 0; k < n; ++k) {
    float t = static_cast<float>(k + 1) / fn;
    float gl = l0 + (l1 - l0) * t, gr = r0 + (r1 - r0) * t;
    if (clip.channels() == 1) {
      float s = r.read(pos, 0);
      block_[2 * k] += s * gl;
      block_[2 * k + 1] += s * gr;
    } else {
      block_[2 * k] += r.read(pos, 0) * gl;
      block_[2 * k + 1] += r.read(pos, 1) * gr;
    }
    pos += step;
    step += stepChange;
    if (pos >= length) {
      if (!v.loop) return;
      pos = std::fmod(pos, length);
    }
  }
}

} // namespace engine
