// Reading WAV files back: what the writer makes, and files that are not usable.
#include "engine/audio/WavFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <sys/stat.h>

namespace {
using namespace engine;

// Tests write files with WavWriter or build them byte by byte, then check what readWav gives back
// or the reason it reports. The byte helpers build the header by hand, so a file can hold a format
// the reader refuses or a data size that does not match its data. The writer's file appears at its
// path only on finish, which is why the tests call open, write and finish in that order before
// reading.
std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Low half first: 44100 is 0xAC44 and becomes the bytes 44 AC 00 00.
std::string le32(std::uint32_t v) { return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16)); }

/// A WAV file's bytes with the given format and data bytes.
std::string wavBytes(int format, int channels, int bits, const std::string& data, std::uint32_t dataSize) {
  std::string fmt = le16(format) + le16(channels) + le32(44100) + le32(44100 * channels * bits / 8) +
                    le16(channels * bits / 8) + le16(bits);
  // The format fields add up to the 16 bytes declared here. dataSize is written as given, not
  // taken from data, so a caller can declare more than follows.
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(dataSize) + data;
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(WavFile, WrittenSamplesReadBackAndTheLoudestIsReported) {
  testing_support::TempFolder dir;
  WavWriter w;
  std::string why;
  ASSERT_TRUE(w.open(dir / "a.wav", 22050, 1, why)) << why;
  const float s[] = {0.0f, 0.5f, -0.5f, 1.5f, -1.0f};
  ASSERT_TRUE(w.write(s, 5));
  // Only 1.5 lies outside the range; -1.0 is exactly at full scale and does not count. The peak is
  // taken before clipping, so it stays 1.5 while the file holds 1.0.
  EXPECT_EQ(w.clippedSamples(), 1u);
  EXPECT_FLOAT_EQ(w.peak(), 1.5f);
  ASSERT_TRUE(w.finish(why)) << why;
  WavData d;
  ASSERT_TRUE(readWav(dir / "a.wav", d, why)) << why;
  ASSERT_EQ(d.sampleRate, 22050);
  ASSERT_EQ(d.samples.size(), 5u);
  const float expected[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(d.samples[i], expected[i], 1.0f / 32767.0f) << i;
}

TEST(WavFile, WhatComesToThePathWhileWritingIsNotReplaced) {
  testing_support::TempFolder dir;
  const auto path = dir / "a.wav";
  WavWriter w;
  std::string why;
  ASSERT_TRUE(w.open(path, 44100, 2, why)) << why;
  const float s[] = {0.25f, -0.25f};
  // The count is in frames: one stereo frame is two floats.
  ASSERT_TRUE(w.write(s, 1));
  // mkfifo fails if the name is taken, so its success also shows that the writer has put nothing
  // at the path yet.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(w.finish(why));
  EXPECT_EQ(why, "cannot replace " + path.string() + ": not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(path));
  EXPECT_EQ(dir.names(), (std::set<std::string>{"a.wav"})) << "the unfinished file is gone";
}

TEST(WavFile, UnusableFilesAreRefusedWithAReason) {
  struct Row {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const std::string twoSamples = le16(1000) + le16(-1000);
  const Row rows[] = {
      {"missing", "", "no such file"},
      {"not a WAV", "hello, this is text and not a sound", "no RIFF/WAVE header"},
      {"8-bit samples", wavBytes(1, 1, 8, "ab", 2), "only 16-bit PCM"},
      {"no data chunk", wavBytes(1, 1, 16, "", 0).substr(0, 36), "no data chunk"},
  };
  testing_support::TempFolder dir;
  for (const Row& r : rows) {
    auto path = dir / "x.wav";
    std::filesystem::remove(path);
    // Empty bytes stand for no file at all, which is why the path is cleared before each row.
    if (!r.bytes.empty()) testing_support::writeBytes(path, r.bytes);
    WavData d;
    std::string why;
    EXPECT_FALSE(readWav(path, d, why)) << r.what;
    EXPECT_NE(why.find(r.reason), std::string::npos) << r.what << ": " << why;
  }
  // A cut-off file (a run that stopped early) keeps what it has.
  testing_support::writeBytes(dir / "cut.wav", wavBytes(1, 1, 16, twoSamples, 4000));
  WavData d;
  std::string why;
  ASSERT_TRUE(readWav(dir / "cut.wav", d, why)) << why;
  // The header declares 4000 bytes but only 4 follow, which make two 16-bit samples.
  EXPECT_EQ(d.samples.size(), 2u);
}

} // namespace
