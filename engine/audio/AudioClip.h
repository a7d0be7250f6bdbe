#pragma once
// A clip: immutable PCM sound, mono or stereo, shared by every source that plays
// it (clips are content, like meshes and textures).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
  static constexpr int kMinSampleRate = 8000;   /// Hz
  static constexpr int kMaxSampleRate = 192000; /// Hz

  /// A clip of interleaved samples in [-1, 1] (louder samples are clipped, a
  /// non-finite one becomes 0). Bad data (1 or 2 channels only, a rate out of
  /// range, a sample count that is not whole frames, no samples) logs an "Audio:"
  /// error and gives null, which every source plays as silence.
  static AudioClipPtr create(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  /// Hz.
  int sampleRate() const { return sampleRate_; }
  /// 1 or 2.
  int channels() const { return channels_; }
  /// Samples per channel.
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// s.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  /// Interleaved (left, right for stereo).
  const std::vector<float>& samples() const { return samples_; }
  /// Sample of frame i in a channel (a mono clip has only channel 0).
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
  }

private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
      : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

} // namespace engine
