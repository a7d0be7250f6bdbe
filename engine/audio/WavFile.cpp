/*
 * Writes 16-bit PCM WAV files piece by piece and reads whole WAV files into float samples. A
 * writer goes through open(), any number of write() calls and finish(): the header first states
 * zero frames and is rewritten once the real count is known. A failed write is remembered in
 * failed_, which makes later writes and the final finish() fail too. readWav() walks the file's
 * chunks and fills its output only after the format has been accepted.
 */
#include "engine/audio/WavFile.h"

#include "engine/platform/AtomicFile.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Bytes are stored lowest first, as WAV requires, whatever the machine's own byte order.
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

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr std::size_t kHeaderSize = 44;

void header(unsigned char* h, int sampleRate, int channels, std::uint64_t frames) {
  // The size fields are 32 bits: a longer file keeps the largest size it can state.
  std::uint64_t bytes = frames * static_cast<std::uint64_t>(channels) * 2;
  // The limit leaves room for the 36 header bytes added below, so that sum cannot wrap. One second
  // of 44100 Hz stereo gives data = 176400 and a RIFF size of 176436.
  std::uint32_t data = bytes > 0xFFFFFFFFull - 36 ? 0xFFFFFFFFu - 36 : static_cast<std::uint32_t>(bytes);
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1); // PCM
  put16(h + 22, static_cast<std::uint32_t>(channels));
  put32(h + 24, static_cast<std::uint32_t>(sampleRate));
  put32(h + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
  put16(h + 32, static_cast<std::uint32_t>(channels * 2));
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data);
}

} // namespace

// A file still open here was never finished, so its partial file is deleted, not renamed.
WavWriter::~WavWriter() {
  if (file_) {
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(partPath_, ec);
  }
}

bool WavWriter::open(const std::filesystem::path& path, int sampleRate, int channels, std::string& error) {
  if (file_) {
    error = "a WAV file is already being written";
    return false;
  }
  path_ = path;
  partPath_ = path;
  partPath_ += ".part";
  // "wb" empties any partial file left under this name by an earlier run.
  file_ = std::fopen(partPath_.c_str(), "wb");
  if (!file_) {
    error = "cannot write " + partPath_.string() + ": " + std::strerror(errno);
    return false;
  }
  channels_ = channels;
  // Reset here and not in finish(), so the totals can still be read after the file is completed.
  frames_ = clipped_ = 0;
  peak_ = 0.0f;
  failed_ = false;
  unsigned char h[kHeaderSize];
  header(h, sampleRate, channels, 0);
  if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
  // The rate is kept in the header written at the start; finish() rewrites it.
  scratch_.reserve(4096);
  sampleRate_ = sampleRate;
  return !failed_;
}

bool WavWriter::write(const float* samples, std::size_t frames) {
  if (!file_ || failed_) return false;
  std::size_t n = frames * static_cast<std::size_t>(channels_);
  scratch_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    float s = samples[i];
    if (!std::isfinite(s)) s = 0.0f;
    float a = std::fabs(s);
    if (a > peak_) peak_ = a;
    // The peak is taken before this, so it can exceed 1 and show by how much the mix was too loud.
    if (a > 1.0f) {
      ++clipped_;
      s = s > 0 ? 1.0f : -1.0f;
    }
    // Scaling by 32767 on both sides keeps the range symmetric: 1 becomes 32767 and -1 becomes
    // -32767.
    scratch_[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
  }
  // Little-endian on every machine the game runs on; the header is written byte by byte.
  if (std::fwrite(scratch_.data(), sizeof(std::int16_t), n, file_) != n) {
    failed_ = true;
    return false;
  }
  frames_ += frames;
  return true;
}

bool WavWriter::finish(std::string& error) {
  if (!file_) {
    error = "no WAV file is being written";
    return false;
  }
  unsigned char h[kHeaderSize];
  header(h, sampleRate_, channels_, frames_);
  // Buffered data may fail to reach the disk only at the flush or the close, so both results
  // count.
  bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h &&
            std::fflush(file_) == 0;
  if (std::fclose(file_) != 0) ok = false;
  // Cleared even when closing failed, since the stream may not be used after fclose(); the writer
  // can then be opened again.
  file_ = nullptr;
  std::error_code ec;
  if (!ok) {
    error = "writing " + partPath_.string() + " failed (disk full?)";
    std::filesystem::remove(partPath_, ec);
    return false;
  }
  // Renaming comes last, so an existing file at path_ stays as it was until the new one is
  // complete.
  std::filesystem::rename(partPath_, path_, ec);
  if (ec) {
    error = "cannot rename " + partPath_.string() + " to " + path_.string() + ": " + ec.message();
    std::filesystem::remove(partPath_, ec);
    return false;
  }
  return true;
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
  // The size test comes first, so the comparisons do not read past the end of a tiny file.
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
    return bad("no RIFF/WAVE header");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  // Each chunk is a 4-byte name, a 4-byte length and a body. The walk stops at the data chunk, so
  // the format chunk has to come before it.
  for (std::size_t at = 12; at + 8 <= size;) {
    std::uint32_t len = get32(p + at + 4);
    const unsigned char* body = p + at + 8;
    std::size_t avail = size - (at + 8);
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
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
    // Checked before moving on, which keeps `at` within the file. Bodies are padded to even
    // lengths: one of 5 bytes advances by 8 + 5 + 1 = 14.
    if (len > avail) return bad("a chunk runs past the end");
    at += 8 + len + (len & 1);
  }
  if (!format) return bad("no format chunk");
  if (!data) return bad("no data chunk");
  // A rate too large for an int turns negative in the cast and is refused here as well.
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
      out.samples[i] = static_cast<float>(static_cast<std::int16_t>(get16(s))) / 32767.0f;
    } else {
      std::uint32_t bitsValue = get32(s);
      float f;
      // Copying the bits reinterprets them as a float without breaking the aliasing rules.
      std::memcpy(&f, &bitsValue, 4);
      out.samples[i] = f;
    }
  }
  return true;
}

} // namespace engine
