// The sound cache: what was made is read back instead of made again; a damaged
// entry is moved aside with one warning and made again; an entry of another
// format version is refused and made again over; a copy of the game that does
// not own the data folder never writes there.
#include "engine/audio/SoundCache.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using namespace engine;

// Tests call SoundCache::fetch with a maker that counts its calls, so the count tells a sound read
// from disk from one made again. The fixture opens a new cache on the same folder for each fetch,
// which leaves the entry file as the link between one fetch and the next. Some tests damage or
// replace that file in between, then check the samples, the count, the names in the folder and the
// captured log.
const AudioClip::Format kFormat{22050, 2, 300, 100};
constexpr const char* kName = "Test Hum";
constexpr const char* kRecipe = "hum v1, 300 frames";

std::vector<std::int16_t> hum() {
  std::vector<std::int16_t> s(kFormat.frames * 2);
  // The subtraction is unsigned and wraps for remainders below 30000; the cast to 16 bits brings
  // the signed value back. Sample 0 is -30000, sample 61 is 59597 - 30000 = 29597, and sample 62
  // starts over at 574 - 30000 = -29426.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i * 977) % 60000 - 30000);
  return s;
}

struct SoundCacheFixture : ::testing::Test {
  testing_support::TempFolder dir;
  // Built from dir, so dir must stay declared above it. The folder does not exist until a fetch or
  // a test makes it.
  std::filesystem::path folder = dir / "sounds";
  int makes = 0;
  AudioClip::Maker counted = [this] {
    ++makes;
    return hum();
  };
  std::vector<std::int16_t> fetch(bool writable = true) {
    return SoundCache(folder, writable).fetch(kName, kRecipe, kFormat, counted);
  }
  std::filesystem::path entry() const { return SoundCache(folder, true).entryPath(kName, kRecipe); }
  std::set<std::string> names() const {
    std::set<std::string> out;
    // A directory iterator throws on a missing folder, and a cache that wrote nothing may have
    // made none; that case gives the empty set.
    if (std::filesystem::exists(folder))
      for (const auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
};

TEST_F(SoundCacheFixture, WhatWasMadeIsReadBackTheSameInsteadOfMadeAgain) {
  EXPECT_EQ(fetch(), hum());
  EXPECT_EQ(makes, 1);
  EXPECT_EQ(names(), std::set<std::string>{entry().filename().string()});
  EXPECT_EQ(entry().filename().string().rfind("test-hum-", 0), 0u) << "named after the sound";
  EXPECT_EQ(fetch(), hum());
  EXPECT_EQ(makes, 1) << "read, not made";
  EXPECT_NE(SoundCache(folder, true).entryPath(kName, "hum v2, 300 frames"), entry()) << "a new recipe, a new entry";
}

TEST_F(SoundCacheFixture, ADamagedEntryIsMovedAsideWithOneWarningAndMadeAgain) {
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"a flipped bit in the samples", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
      {"a header of another sound's recipe", [](std::string& b) { b[26] ^= 0x01; }},
      {"another length", [](std::string& b) { b[32] ^= 0x02; }},
      {"not a sound at all", [](std::string& b) { b = "hello"; }},
  };
  for (const Damage& d : damages) {
    // Each row needs an empty folder: the entry set aside by the row before would otherwise add to
    // the two names expected below.
    std::filesystem::remove_all(folder);
    fetch();
    std::string bytes = testing_support::readBytes(entry());
    d.apply(bytes);
    testing_support::writeBytes(entry(), bytes);
    // The fetch that wrote the good entry has already counted one.
    makes = 0;
    LogCapture log;
    EXPECT_EQ(fetch(), hum()) << d.what;
    EXPECT_EQ(makes, 1) << d.what;
    ASSERT_EQ(log.lines().size(), 1u) << d.what;
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    EXPECT_NE(log.lines()[0].text.find("is damaged"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(names().size(), 2u) << d.what << ": the damaged entry is kept aside, a good one made";
    EXPECT_EQ(fetch(), hum());
    EXPECT_EQ(makes, 1) << d.what << ": the new entry is read";
  }
}

TEST_F(SoundCacheFixture, AnEntryOfAnotherFormatVersionIsRefusedAndMadeAgainOverIt) {
  std::filesystem::create_directories(folder);
  // All samples are 5, unlike hum(), so a cache that accepted this entry would fail the comparison
  // of samples and not just the count.
  std::vector<std::int16_t> other(kFormat.frames * 2, 5);
  testing_support::writeBytes(entry(), SoundCache::encode(kRecipe, kFormat, other, SoundCache::kFormatVersion + 1));
  LogCapture log;
  EXPECT_EQ(fetch(), hum());
  EXPECT_EQ(makes, 1);
  EXPECT_TRUE(log.lines().empty()) << "not damage: an entry of another version of the game";
  EXPECT_EQ(names(), std::set<std::string>{entry().filename().string()});
  // Byte equality shows that the entry was replaced at the same path, with the version that encode
  // uses by default.
  EXPECT_EQ(testing_support::readBytes(entry()), SoundCache::encode(kRecipe, kFormat, hum()));
}

TEST_F(SoundCacheFixture, ACopyThatDoesNotOwnTheFolderReadsButNeverWrites) {
  EXPECT_EQ(fetch(false), hum());
  EXPECT_TRUE(names().empty()) << "nothing written";
  fetch(true);
  makes = 0;
  EXPECT_EQ(fetch(false), hum());
  EXPECT_EQ(makes, 0) << "what the owner kept is read";

  std::string bytes = testing_support::readBytes(entry());
  // Changes only the last byte and keeps the length, so the damage has to be found from the
  // content.
  bytes[bytes.size() - 1] ^= 0x40;
  testing_support::writeBytes(entry(), bytes);
  LogCapture log;
  EXPECT_EQ(fetch(false), hum());
  EXPECT_EQ(log.count("is damaged"), 1);
  EXPECT_EQ(names(), std::set<std::string>{entry().filename().string()}) << "left where it is";
  EXPECT_EQ(testing_support::readBytes(entry()), bytes);
}

TEST(SoundCache, WithoutAFolderNothingIsKept) {
  SoundCache cache({}, true);
  int makes = 0;
  auto make = [&] {
    ++makes;
    return hum();
  };
  // An empty path means no folder, so the second fetch finds nothing and calls the maker again.
  cache.fetch(kName, kRecipe, kFormat, make);
  cache.fetch(kName, kRecipe, kFormat, make);
  EXPECT_EQ(makes, 2);
}

} // namespace
