#pragma once
// The back end without a device (headless runs, tests, a machine with no sound):
// silent by default, and then it makes no sound at all (clips made when first
// needed are never made, streams never opened), the voices only keeping their
// time. Asked to, it mixes every frame into a WAV file and/or memory (44.1 kHz
// stereo), so a headless run can be listened to and measured: the Mixer's mix,
// exactly one frame's worth each frame, with every clip made at once so a
// recording is the same every run.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
  static constexpr int kSampleRate = 44100; /// Hz

  explicit NullAudioBackend(int sampleRate = kSampleRate);
  /// Finishes a WAV file still being written (logging an error if that fails).
  ~NullAudioBackend() override;

  const char* name() const override { return "null"; }
  void mix(std::span<const Voice> voices, float masterVolume, float seconds) override;

  /// From the next frame on, mixes into a 16-bit stereo WAV file. False with the reason.
  bool recordToWav(const std::filesystem::path& path, std::string& error);
  /// Completes the WAV file; false with the reason (also when none was open).
  bool finishWav(std::string& error);
  bool recordingWav() const { return wav_.isOpen(); }
  /// Keeps the mix in memory too (interleaved stereo).
  void keepMix(bool keep) { keep_ = keep; }
  const std::vector<float>& keptMix() const { return kept_; }

  int sampleRate() const { return mixer_.sampleRate(); }
  /// Stereo frames mixed so far.
  std::uint64_t framesMixed() const { return frames_; }
  /// Largest |sample| of the mix so far (the limiter keeps it below 1).
  float peak() const { return peak_; }

private:
  bool mixing() const { return keep_ || wav_.isOpen(); }

  Mixer mixer_;
  bool keep_ = false;
  WavWriter wav_;
  std::vector<float> kept_;
  std::vector<float> block_;
  std::uint64_t frames_ = 0;
  double seconds_ = 0.0;
  float peak_ = 0.0f;
  bool mixedLastFrame_ = false;
};

} // namespace engine
