#pragma once
// A clip: immutable 16-bit PCM sound, mono or stereo, shared by every source that
// plays it (clips are content, like meshes and textures). Its length is known from
// the start; its samples may come three ways:
// - given at once (`create`, `fromPcm16`);
// - made when first needed (`deferred`): a back end that plays it asks for them,
//   in the background if it can wait, so a run that is never heard makes nothing;
// - made as they are played (`streamed`): every play opens a stream of its own,
//   and nothing is kept (a music track).
// A clip may loop from a frame past its start (`loopStart`): an intro is heard
// once, then the rest repeats.
#include "engine/audio/SoundStream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
  static constexpr int kMinSampleRate = 8000;   /// Hz
  static constexpr int kMaxSampleRate = 192000; /// Hz

  struct Format {
    int sampleRate = 44100; /// Hz
    int channels = 1;       /// 1 or 2
    std::size_t frames = 0; /// samples per channel
    /// A looping voice goes on from here after the end; 0 loops the whole clip.
    std::size_t loopStart = 0;
  };
  /// Makes a deferred clip's samples, interleaved, frames × channels of them.
  using Maker = std::function<std::vector<std::int16_t>()>;
  /// Opens a streamed clip's sound from a frame of its timeline (intro, then the
  /// loop repeated).
  using StreamOpener = std::function<std::unique_ptr<SoundStream>(std::size_t fromFrame)>;

  /// A clip of interleaved samples in [-1, 1] (louder samples are clipped, a
  /// non-finite one becomes 0), kept as 16-bit. Bad data (1 or 2 channels only, a
  /// rate out of range, a sample count that is not whole frames, no samples) logs
  /// an "Audio:" error and gives null, which every source plays as silence.
  static AudioClipPtr create(std::string name, int sampleRate, int channels, std::vector<float> samples,
                             std::size_t loopStart = 0);
  static AudioClipPtr fromPcm16(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples,
                                std::size_t loopStart = 0);
  /// A clip of a known format whose samples `make` gives when first needed. A maker
  /// that gives the wrong number of samples logs an error; the clip keeps its
  /// length, cut or padded with silence.
  static AudioClipPtr deferred(std::string name, const Format& format, Maker make);
  /// A clip played from a stream opened for each play.
  static AudioClipPtr streamed(std::string name, const Format& format, StreamOpener open);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  /// Hz.
  int sampleRate() const { return format_.sampleRate; }
  /// 1 or 2.
  int channels() const { return format_.channels; }
  /// Samples per channel.
  std::size_t frames() const { return format_.frames; }
  /// Where a loop goes on from, in [0, frames).
  std::size_t loopStart() const { return format_.loopStart; }
  /// s.
  double length() const { return static_cast<double>(frames()) / sampleRate(); }
  bool isStreamed() const { return static_cast<bool>(open_); }

  /// Whether the samples are there: always for a clip made from samples, once made
  /// for a deferred one, never for a streamed one.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  /// Starts making a deferred clip's samples on a worker thread; nothing otherwise.
  /// Never waits (a mixing thread may call it).
  void prepare() const;
  /// The samples, interleaved: a deferred clip is made now unless it is already
  /// (waiting for a worker under way). Empty for a streamed clip.
  std::span<const std::int16_t> pcm() const;
  /// Sample of frame i in a channel, in [-1, 1]; only once ready().
  float sample(std::size_t frame, int channel) const {
    return kFromPcm * static_cast<float>(pcm_[frame * static_cast<std::size_t>(format_.channels) +
                                              static_cast<std::size_t>(channel)]);
  }
  /// A stream of a streamed clip from a frame of its timeline; null for other clips.
  std::unique_ptr<SoundStream> openStream(std::size_t fromFrame) const;

  static constexpr float kFromPcm = 1.0f / 32768.0f;
  /// A float sample in [-1, 1] as 16-bit (rounded, clipped).
  static std::int16_t toPcm(float sample);

private:
  AudioClip(std::string name, const Format& format) : name_(std::move(name)), format_(format) {}
  void makeNow() const;
  void settle(std::vector<std::int16_t> samples) const;

  std::string name_;
  Format format_;
  Maker make_;
  StreamOpener open_;
  mutable std::vector<std::int16_t> pcm_;
  mutable std::atomic<bool> ready_{false};
  mutable std::mutex making_;
  mutable std::future<void> pending_; // last: waited for before the rest goes
};

} // namespace engine
