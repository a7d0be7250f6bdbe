/*
 * Builds clips from given samples, from a maker run on demand, or from a stream opener, and hands
 * out what they hold. Each factory logs and gives null for a format that cannot play, so a clip
 * that exists has at least one frame and a loop start inside it. Samples go into pcm_ before
 * ready_ is stored with release order; a reader that sees ready() true may then read them without
 * a lock. For deferred clips, making_ settles whether a worker from prepare() or the caller of
 * pcm() does the work.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/BackgroundThread.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Why a format cannot make a clip; empty when it can.
std::string formatProblem(const AudioClip::Format& f) {
  if (f.channels != 1 && f.channels != 2) return "has " + std::to_string(f.channels) + " channels (1 or 2 only)";
  if (f.sampleRate < AudioClip::kMinSampleRate || f.sampleRate > AudioClip::kMaxSampleRate)
    return "has a sample rate of " + std::to_string(f.sampleRate) + " Hz (" +
           std::to_string(AudioClip::kMinSampleRate) + " to " + std::to_string(AudioClip::kMaxSampleRate) + " only)";
  if (f.frames == 0) return "has no samples";
  if (f.loopStart >= f.frames) return "loops from frame " + std::to_string(f.loopStart) + ", past its end";
  return {};
}

AudioClipPtr refuse(const std::string& name, const std::string& why) {
  log::error("Audio: clip '" + name + "' " + why + "; it plays as silence");
  return nullptr;
}

} // namespace

// Scales by 32767 while sample() divides by 32768, so 1.0 is stored as 32767 and reads back just
// under 1. NaN has to go first, since clamp would let it through to lrint.
std::int16_t AudioClip::toPcm(float s) {
  if (!std::isfinite(s)) return 0;
  return static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

AudioClipPtr AudioClip::create(std::string name, int sampleRate, int channels, std::vector<float> samples,
                               std::size_t loopStart) {
  // Other channel counts skip this check, which keeps zero out of the remainder; fromPcm16() then
  // refuses them by their count.
  if (channels == 1 || channels == 2) {
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
      return refuse(name, "has " + std::to_string(samples.size()) + " samples, not whole frames of " +
                              std::to_string(channels));
  }
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), toPcm);
  return fromPcm16(std::move(name), sampleRate, channels, std::move(pcm), loopStart);
}

AudioClipPtr AudioClip::fromPcm16(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples,
                                  std::size_t loopStart) {
  // The division rounds down: 5 stereo samples count as 2 frames here and are refused by the
  // remainder check below.
  Format f{sampleRate, channels, channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0, loopStart};
  if (std::string why = formatProblem(f); !why.empty()) return refuse(name, why);
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    return refuse(name, "has " + std::to_string(samples.size()) + " samples, not whole frames of " +
                            std::to_string(channels));
  AudioClipPtr clip(new AudioClip(std::move(name), f));
  clip->pcm_ = std::move(samples);
  clip->ready_.store(true, std::memory_order_release);
  return clip;
}

AudioClipPtr AudioClip::deferred(std::string name, const Format& format, Maker make) {
  if (std::string why = formatProblem(format); !why.empty()) return refuse(name, why);
  if (!make) return refuse(name, "has nothing to make it");
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), format));
  clip->make_ = std::move(make);
  return clip;
}

AudioClipPtr AudioClip::streamed(std::string name, const Format& format, StreamOpener open) {
  if (std::string why = formatProblem(format); !why.empty()) return refuse(name, why);
  if (!open) return refuse(name, "has nothing to play it from");
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), format));
  clip->open_ = std::move(open);
  return clip;
}

AudioClip::~AudioClip() {
  // The worker holds a bare pointer to this clip and writes its samples there, so the clip must
  // outlive it.
  if (pending_.valid()) pending_.wait();
}

void AudioClip::settle(std::vector<std::int16_t> samples) const {
  const std::size_t want = format_.frames * static_cast<std::size_t>(format_.channels);
  if (samples.size() != want) {
    log::error("Audio: clip '" + name_ + "' was made with " + std::to_string(samples.size()) + " samples instead of " +
               std::to_string(want) + "; it keeps its length");
    // Readers index by format_.frames, so the buffer must match it: 150 samples for 100 stereo
    // frames gain 50 zeros.
    samples.resize(want, 0);
  }
  pcm_ = std::move(samples);
  ready_.store(true, std::memory_order_release);
}

void AudioClip::makeNow() const { settle(make_()); }

void AudioClip::prepare() const {
  if (ready() || !make_) return;
  // Never waits: a clip being made now (by pcm()) is on its way already.
  std::unique_lock lock(making_, std::try_to_lock);
  // Looks at ready() again because pcm() may have finished before the lock was taken. pending_
  // stays valid after the worker ends, so a clip starts at most one.
  if (!lock || ready() || pending_.valid()) return;
  pending_ = std::async(std::launch::async, [this] {
    lowerThisThreadsPriority();
    makeNow();
  });
}

std::span<const std::int16_t> AudioClip::pcm() const {
  if (ready()) return pcm_;
  if (!make_) return {};
  std::lock_guard lock(making_);
  // The worker never takes making_, so waiting with it held cannot deadlock.
  if (pending_.valid()) pending_.wait();
  // Still not ready when no worker was started, or when its maker threw: wait() does not rethrow.
  if (!ready()) makeNow();
  return pcm_;
}

std::unique_ptr<SoundStream> AudioClip::openStream(std::size_t fromFrame) const {
  // frames is at least 1, so the subtraction cannot wrap.
  return open_ ? open_(std::min(fromFrame, format_.frames - 1)) : nullptr;
}

} // namespace engine
