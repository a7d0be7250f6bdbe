/*
 * Writes float samples out as 16-bit PCM behind a 44-byte header, and reads WAV files back into
 * floats. The writer goes through open, any number of writes, then finish: the header first goes
 * out with a length of zero, and finish overwrites it with the real sizes before the file is put
 * in place. The reader loads the whole file, walks its chunks until it meets the samples, and
 * checks the format before converting anything.
 */
#include "engine/audio/WavFile.h"

#include "engine/platform/AtomicFile.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Stores the low 16 bits and drops the rest, which lets put32 pass its value unmasked.
void put16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, std::uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}
std::uint32_t get16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t get32(const unsigned char* p) { return get16(p) | (get16(p + 2) << 16); }

constexpr std::size_t kHeaderSize = 44;

void header(unsigned char* h, int sampleRate, int channels, std::uint64_t frames) {
  // The size fields are 32 bits: a longer file keeps the largest size it can state.
  std::uint64_t bytes = frames * static_cast<std::uint64_t>(channels) * 2;
  // The RIFF size is the data size plus the 36 header bytes that follow that field, so the cap
  // leaves room for them and the sum cannot wrap round.
  std::uint32_t data = bytes > 0xFFFFFFFFull - 36 ? 0xFFFFFFFFu - 36 : static_cast<std::uint32_t>(bytes);
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1); // PCM
  put16(h + 22, static_cast<std::uint32_t>(channels));
  put32(h + 24, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame below: 176400 and 4 for 44100 Hz stereo.
  put32(h + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
  put16(h + 32, static_cast<std::uint32_t>(channels * 2));
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data);
}

} // namespace

WavWriter::~WavWriter() = default; // an unfinished file is dropped

bool WavWriter::open(const std::filesystem::path& path, int sampleRate, int channels, std::string& error) {
  if (file_.isOpen()) {
    error = "a WAV file is already being written";
    return false;
  }
  // A reason left by an earlier file must not turn up in finish() for this one.
  failure_.clear();
  if (!file_.open(path, error)) return false;
  channels_ = channels;
  sampleRate_ = sampleRate;
  frames_ = clipped_ = 0;
  peak_ = 0.0f;
  scratch_.reserve(4096);
  // The sizes are filled in by finish().
  unsigned char h[kHeaderSize];
  header(h, sampleRate, channels, 0);
  return file_.write(h, sizeof h, error);
}

bool WavWriter::write(const float* samples, std::size_t frames) {
  if (!file_.isOpen()) return false;
  std::size_t n = frames * static_cast<std::size_t>(channels_);
  scratch_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    float s = samples[i];
    // NaN and infinity become silence before the peak is taken, so one bad sample cannot spoil the
    // measurement, nor reach the conversion to an integer.
    if (!std::isfinite(s)) s = 0.0f;
    float a = std::fabs(s);
    if (a > peak_) peak_ = a;
    if (a > 1.0f) {
      ++clipped_;
      s = s > 0 ? 1.0f : -1.0f;
    }
    // Scaled by 32767 on both sides, so -1 gives -32767 and the result fits 16 bits without a
    // further check.
    scratch_[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
  }
  // Little-endian on every machine the game runs on; the header is written byte by byte.
  if (!file_.write(scratch_.data(), n * sizeof(std::int16_t), failure_)) return false;
  // Counted only after the write succeeded, as finish() works out the header's sizes from this.
  frames_ += frames;
  return true;
}

bool WavWriter::finish(std::string& error) {
  if (!file_.isOpen()) {
    // A kept failure means an earlier write went wrong, so its reason is given instead of the
    // general one.
    error = failure_.empty() ? "no WAV file is being written" : failure_;
    return false;
  }
  unsigned char h[kHeaderSize];
  header(h, sampleRate_, channels_, frames_);
  // The header goes in before the commit, and a failure there skips the commit, so a file with
  // placeholder sizes never takes the real name.
  return file_.writeAt(0, h, sizeof h, error) && file_.commit(error);
}

bool readWav(const std::filesystem::path& path, WavData& out, std::string& error) {
  std::string bytes;
  FileReadResult r = readWholeFile(path, bytes, error, std::size_t(1) << 30);
  if (r == FileReadResult::missing) error = "no such file: " + path.string();
  if (r != FileReadResult::ok) return false;
  auto bad = [&](const std::string& why) {
    error = path.string() + " is not a usable WAV file: " + why;
    return false;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
    return bad("no RIFF/WAVE header");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte length; fewer
  // than 8 bytes left ends the walk.
  for (std::size_t at = 12; at + 8 <= size;) {
    std::uint32_t len = get32(p + at + 4);
    const unsigned char* body = p + at + 8;
    std::size_t avail = size - (at + 8);
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      // The fields read below end at byte 16, so both the stated length and the bytes really there
      // must reach that far.
      if (len < 16 || avail < 16) return bad("short format chunk");
      format = static_cast<int>(get16(body));
      channels = static_cast<int>(get16(body + 2));
      rate = static_cast<int>(get32(body + 4));
      bits = static_cast<int>(get16(body + 14));
      // The extensible form names the sample format in the first bytes of its sub-format.
      if (format == 0xFFFE && len >= 40 && avail >= 40) format = static_cast<int>(get16(body + 24));
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      data = body;
      dataSize = len < avail ? len : avail; // a cut-off file keeps what it has
      break;
    }
    if (len > avail) return bad("a chunk runs past the end");
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  // The walk stops at the samples, so a format chunk placed after them is not seen and ends here.
  if (!format) return bad("no format chunk");
  if (!data) return bad("no data chunk");
  if (channels < 1 || channels > 8 || rate <= 0) return bad("unsupported channel count or rate");
  bool pcm16 = format == 1 && bits == 16;
  bool float32 = format == 3 && bits == 32;
  if (!pcm16 && !float32) return bad("only 16-bit PCM and 32-bit float are read");
  std::size_t width = pcm16 ? 2 : 4;
  std::size_t n = dataSize / width;
  // Drops an incomplete last frame: 7 stereo samples become 6.
  n -= n % static_cast<std::size_t>(channels);
  out.sampleRate = rate;
  out.channels = channels;
  out.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char* s = data + i * width;
    if (pcm16) {
      // The writer's scale undone: 32767 comes back as exactly 1.
      out.samples[i] = static_cast<float>(static_cast<std::int16_t>(get16(s))) / 32767.0f;
    } else {
      std::uint32_t bitsValue = get32(s);
      float f;
      // Copies the bit pattern into the float; a cast would convert the integer's value instead.
      std::memcpy(&f, &bitsValue, 4);
      out.samples[i] = f;
    }
  }
  return true;
}

} // namespace engine
