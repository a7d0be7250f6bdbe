#include "engine/audio/Mixer.h"

#include "engine/audio/SoundStream.h"
#include "engine/audio/StreamFeed.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// s of a stream read ahead by its feed.
constexpr double kFeedSeconds = 1.5;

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

/// A clip's samples at fractional frames: wrapped round its loop, silence outside a
/// clip that does not loop.
struct ClipReader {
  const AudioClip& clip;
  long frames, loopStart;
  bool loop;
  float at(long i, int channel) const {
    if (i >= frames) {
      if (!loop) return 0.0f;
      i = loopStart + (i - loopStart) % (frames - loopStart);
    } else if (i < 0) {
      // Before the start: the end of a whole-clip loop, else nothing.
      if (!loop || loopStart > 0 || frames + i < 0) return 0.0f;
      i += frames;
    }
    return clip.sample(static_cast<std::size_t>(i), channel);
  }
  float read(double pos, int channel) const {
    double fl = std::floor(pos);
    long i = static_cast<long>(fl);
    auto t = static_cast<float>(pos - fl);
    if (i >= 1 && i + 2 < frames) {
      auto k = static_cast<std::size_t>(i);
      return cubic(clip.sample(k - 1, channel), clip.sample(k, channel), clip.sample(k + 1, channel),
                   clip.sample(k + 2, channel), t);
    }
    return cubic(at(i - 1, channel), at(i, channel), at(i + 1, channel), at(i + 2, channel), t);
  }
};

/// The frames of a stream round a voice's position, pulled in as the voice moves on.
class StreamWindow {
public:
  StreamWindow(int channels, std::size_t from) : c_(static_cast<std::size_t>(channels)), start_(from) {
    buffer_.reserve(8192 * c_);
  }
  float at(long i, int channel) const {
    if (i < static_cast<long>(start_) || i >= static_cast<long>(start_ + count_)) return 0.0f;
    return buffer_[(static_cast<std::size_t>(i) - start_) * c_ + static_cast<std::size_t>(channel)];
  }
  float read(double pos, int channel) const {
    double fl = std::floor(pos);
    long i = static_cast<long>(fl);
    return cubic(at(i - 1, channel), at(i, channel), at(i + 1, channel), at(i + 2, channel),
                 static_cast<float>(pos - fl));
  }
  /// Holds the frames up to `last` (excluded), letting go of those before
  /// `keepFrom`. False, holding what it held, when a feed has not made them yet.
  bool reach(std::size_t keepFrom, std::size_t last, SoundStream* stream, StreamFeed* feed) {
    if (keepFrom > start_) {
      const std::size_t drop = std::min(keepFrom - start_, count_);
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(drop * c_));
      start_ += drop;
      count_ -= drop;
      if (count_ == 0) start_ = std::max(start_, keepFrom);
    }
    const std::size_t end = start_ + count_;
    if (last <= end) return true;
    const std::size_t more = last - end;
    if (feed && feed->available() < more) {
      feed->fill(more);
      if (feed->available() < more) return false;
    }
    buffer_.resize((count_ + more) * c_);
    std::span<float> tail(buffer_.data() + count_ * c_, more * c_);
    if (feed) feed->take(tail);
    else stream->read(tail);
    count_ += more;
    return true;
  }

private:
  std::size_t c_;
  std::vector<float> buffer_;
  std::size_t start_ = 0, count_ = 0; // timeline frames held: [start_, start_ + count_)
};

} // namespace

struct Mixer::Cursor {
  /// Sounding, or fading out.
  bool active = false;
  bool paused = false;
  /// Nothing yet to ramp from.
  bool fresh = true;
  std::uint32_t serial = 0;
  AudioClipPtr clip;
  /// Clip frames; for a stream, frames along its timeline (intro, then the loop on and on).
  double position = 0.0;
  float gainLeft = 0.0f, gainRight = 0.0f, pitch = 1.0f;
  std::unique_ptr<SoundStream> stream;
  std::unique_ptr<StreamFeed> feed;
  std::unique_ptr<StreamWindow> window;

  void release() {
    finish();
    clip.reset();
  }
  /// Played to its end (or unplayable): silent until the front end starts it again,
  /// however long the front end's own clock still says it is playing.
  void finish() {
    active = paused = false;
    stream.reset();
    feed.reset();
    window.reset();
  }
};

Mixer::Mixer(int sampleRate, Making making)
    : rate_(std::clamp(sampleRate, AudioClip::kMinSampleRate, AudioClip::kMaxSampleRate)), making_(making),
      limiter_(rate_) {
  cursors_.reserve(64);
}

Mixer::~Mixer() = default;

void Mixer::resync() {
  for (Cursor& c : cursors_) {
    c.release();
    c.serial = 0;
  }
}

void Mixer::mix(std::span<const Voice> voices, float masterVolume, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const std::size_t n = out.size() / 2;
  if (n == 0) return;
  if (cursors_.size() < voices.size()) cursors_.resize(voices.size());
  for (std::size_t i = 0; i < voices.size(); ++i) mixVoice(voices[i], cursors_[i], out);

  const float master = std::max(0.0f, masterVolume);
  const float m0 = master_ < 0.0f ? master : master_;
  const auto fn = static_cast<float>(n);
  for (std::size_t k = 0; k < n; ++k) {
    const float m = m0 + (master - m0) * static_cast<float>(k + 1) / fn;
    out[2 * k] *= m;
    out[2 * k + 1] *= m;
  }
  master_ = master;
  limiter_.process(out);
}

void Mixer::mixVoice(const Voice& v, Cursor& c, std::span<float> out) {
  const bool holds = v.inUse && v.clip && v.state != VoiceState::stopped;
  const bool sounding = holds && v.state == VoiceState::playing;
  const bool waits = making_ == Making::background && !backgroundAllowed_;
  // A stream held back when it started opens now, where the voice has got to.
  if (holds && c.active && c.clip && c.clip->isStreamed() && !c.window && !waits) c.serial = 0;
  if (holds && (v.serial != c.serial || v.clip != c.clip)) {
    // Started or moved: carry on from where the front end put it.
    c.release();
    c.serial = v.serial;
    c.clip = v.clip;
    c.position = std::max(0.0, v.position);
    c.active = true;
    c.fresh = true;
    if (c.clip->isStreamed() && !waits) {
      const auto from = static_cast<std::size_t>(c.position);
      c.window = std::make_unique<StreamWindow>(c.clip->channels(), from);
      if (making_ == Making::now) {
        c.stream = c.clip->openStream(from);
      } else {
        const auto capacity = static_cast<std::size_t>(kFeedSeconds * c.clip->sampleRate());
        c.feed = std::make_unique<StreamFeed>(c.clip->openStream(from), c.clip->channels(), capacity,
                                              StreamFeed::Producer::thread);
      }
      if (!c.stream && !c.feed) c.finish();
    }
  }
  if (!c.active || !c.clip) return;

  float left = 0.0f, right = 0.0f;
  if (sounding) {
    if (c.clip->channels() == 1) panGains(v.pan, left, right);
    else left = right = 1.0f;
    left *= v.gain;
    right *= v.gain;
  }
  if (c.fresh && sounding) {
    c.gainLeft = left;
    c.gainRight = right;
    c.pitch = v.pitch;
    c.fresh = false;
  }
  if (!sounding && c.gainLeft == 0.0f && c.gainRight == 0.0f) {
    // Faded out: a stopped voice lets go, a paused one waits where it is.
    if (!holds) c.release();
    else c.paused = true;
    return;
  }
  c.paused = false;

  const AudioClip& clip = *c.clip;
  const std::size_t n = out.size() / 2;
  const auto fn = static_cast<float>(n);
  const double ratio = static_cast<double>(clip.sampleRate()) / rate_;
  const double p0 = c.pitch, p1 = sounding ? v.pitch : c.pitch;
  // Step k is ratio · (p0 + (p1 - p0)(k + ½)/n): the pitch ramps across the block.
  double step = ratio * (p0 + (p1 - p0) * 0.5 / static_cast<double>(n));
  const double stepChange = ratio * (p1 - p0) / static_cast<double>(n);
  const double travel = ratio * 0.5 * (p0 + p1) * static_cast<double>(n);
  const double length = static_cast<double>(clip.frames());
  const double loopStart = static_cast<double>(clip.loopStart());
  const bool loop = v.loop;

  auto moveOn = [&](double pos) {
    // A clip's position after the end: round its loop, or the end of a clip that does not loop.
    if (c.window || pos < length) return pos;
    return loop ? loopStart + std::fmod(pos - loopStart, length - loopStart) : length;
  };

  if (!c.window && !clip.ready()) {
    if (making_ == Making::now) {
      clip.pcm();
    } else {
      // Made in the background; until then the voice plays on unheard, keeping its time.
      if (!waits) clip.prepare();
      c.position = moveOn(c.position + travel);
      c.gainLeft = left;
      c.gainRight = right;
      c.pitch = static_cast<float>(p1);
      if (c.position >= length && !loop) c.finish();
      return;
    }
  }
  if (c.window) {
    const auto keepFrom = static_cast<std::size_t>(std::max(0.0, std::floor(c.position) - 1.0));
    const auto last = static_cast<std::size_t>(std::floor(c.position + travel)) + 4;
    // A feed that has fallen behind holds the voice back until it catches up.
    if (!c.window->reach(keepFrom, last, c.stream.get(), c.feed.get())) return;
  }

  const float l0 = c.gainLeft, r0 = c.gainRight;
  ClipReader reader{clip, static_cast<long>(clip.frames()), static_cast<long>(clip.loopStart()), loop};
  const bool mono = clip.channels() == 1;
  double pos = c.position;
  bool ended = false;
  for (std::size_t k = 0; k < n; ++k) {
    const float t = static_cast<float>(k + 1) / fn;
    const float gl = l0 + (left - l0) * t, gr = r0 + (right - r0) * t;
    if (c.window) {
      if (mono) {
        const float s = c.window->read(pos, 0);
        out[2 * k] += s * gl;
        out[2 * k + 1] += s * gr;
      } else {
        out[2 * k] += c.window->read(pos, 0) * gl;
        out[2 * k + 1] += c.window->read(pos, 1) * gr;
      }
    } else if (mono) {
      const float s = reader.read(pos, 0);
      out[2 * k] += s * gl;
      out[2 * k + 1] += s * gr;
    } else {
      out[2 * k] += reader.read(pos, 0) * gl;
      out[2 * k + 1] += reader.read(pos, 1) * gr;
    }
    pos += step;
    step += stepChange;
    if (pos >= length && (!loop || !c.window)) {
      if (!loop) {
        ended = true;
        break;
      }
      pos = moveOn(pos);
    }
  }
  c.position = pos;
  c.gainLeft = left;
  c.gainRight = right;
  c.pitch = static_cast<float>(p1);
  if (ended) c.finish();
}

} // namespace engine
