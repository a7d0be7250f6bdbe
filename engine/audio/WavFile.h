#pragma once
// WAV files: a streaming writer of 16-bit PCM (a whole run's mix does not have to
// fit in memory) and a reader of 16-bit PCM and 32-bit float files.
#include "engine/platform/AtomicFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  /// Starts the file through the atomic writer: it appears under `path` only when
  /// finish() succeeds, so a run that dies leaves no half file under the real name,
  /// and a device, FIFO or folder at `path` is refused. False with the reason in `error`.
  bool open(const std::filesystem::path& path, int sampleRate, int channels, std::string& error);
  bool isOpen() const { return file_.isOpen(); }
  /// Interleaved samples in [-1, 1]; louder ones are clipped. False once a write
  /// failed (the file is then dropped; finish() gives the reason).
  bool write(const float* samples, std::size_t frames);
  /// Completes the header and puts the file in place. False with the reason in `error`.
  bool finish(std::string& error);

  std::uint64_t framesWritten() const { return frames_; }
  /// Largest |sample| written, before clipping.
  float peak() const { return peak_; }
  /// Samples that were louder than full scale.
  std::uint64_t clippedSamples() const { return clipped_; }

private:
  AtomicFileWriter file_;
  std::string failure_; // why the file was dropped, for finish()
  int sampleRate_ = 44100;
  int channels_ = 2;
  std::uint64_t frames_ = 0;
  std::uint64_t clipped_ = 0;
  float peak_ = 0.0f;
  std::vector<std::int16_t> scratch_;
};

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  /// Interleaved, in [-1, 1].
  std::vector<float> samples;
  std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

/// False with the reason in `error` for a missing, damaged or unsupported file.
bool readWav(const std::filesystem::path& path, WavData& out, std::string& error);

} // namespace engine
