// The store of best runs: a better run replaces the kept one and a worse one does
// not; a damaged or cut file is moved aside with one warning and not played; a
// newer version's file is neither played nor written over nor removed; the bound
// sends the oldest out first and keeps the last week's daily bests.
#include "replay/KeptRuns.h"

#include "records/ByteCoding.h"
#include "records/RecordingReader.h"
#include "records/RecordingWriter.h"
#include "records/RecordingFixture.h"
#include "support/TempFolder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace velora;
using testing_support::fixtureRecording;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;
namespace fs = std::filesystem;

constexpr int kToday = 20'000;

RunRecording ARun(std::string stage, std::uint32_t seed, int score, int dailyDay = -1) {
  RunRecording r = fixtureRecording();
  r.stage = r.result->stage = std::move(stage);
  r.seed = seed;
  r.result->score = score;
  r.dailyDay = dailyDay;
  return r;
}

struct KeptRunsTest : ::testing::Test {
  TempFolder data;
  fs::path folder = data / "runs";
  KeptRuns store{folder, true, 3};
  int Score(std::string_view stage, std::uint32_t seed) {
    KeptRuns::Lookup l = store.Best(stage, seed);
    return l.run ? l.run->result->score : -1;
  }
  /// Files in the folder, by name.
  std::set<std::string> Files() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
};

TEST_F(KeptRunsTest, TheBestOfEachStageAndSeedIsKept) {
  EXPECT_EQ(Score("forest", 1), -1);
  EXPECT_TRUE(store.Keep(ARun("forest", 1, 500), kToday));
  EXPECT_FALSE(store.Keep(ARun("forest", 1, 400), kToday)) << "a worse run";
  EXPECT_FALSE(store.Keep(ARun("forest", 1, 500), kToday)) << "no better";
  EXPECT_TRUE(store.Keep(ARun("forest", 2, 100), kToday)) << "another seed";
  EXPECT_TRUE(store.Keep(ARun("forest", 1, 900), kToday));
  EXPECT_EQ(Score("forest", 1), 900);
  EXPECT_EQ(Score("forest", 2), 100);
  EXPECT_EQ(Score("wangan", 1), -1);
  EXPECT_EQ(Files(), (std::set<std::string>{"forest-1.run", "forest-2.run"}));

  // A file renamed to another stage and seed is not taken for theirs.
  fs::copy_file(folder / "forest-1.run", folder / "forest-3.run");
  engine::LogCapture log;
  EXPECT_EQ(Score("forest", 3), -1);
  EXPECT_TRUE(log.contains("holds another run"));

  // A copy that may not write keeps nothing.
  KeptRuns readOnly(folder, false, 3);
  EXPECT_FALSE(readOnly.Keep(ARun("forest", 1, 5000), kToday));
  EXPECT_EQ(Score("forest", 1), 900);
}

TEST_F(KeptRunsTest, ADamagedOrCutFileIsMovedAsideWithOneWarningAndNotPlayed) {
  const std::string good = RecordingWriter::Write(ARun("forest", 1, 500));
  std::string flipped = good;
  flipped[40] ^= 0x01;
  for (const std::string& bad : {good.substr(0, good.size() - 10), flipped, std::string("garbage")}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    writeBytes(folder / "forest-1.run", bad);
    engine::LogCapture log;
    EXPECT_EQ(Score("forest", 1), -1);
    EXPECT_EQ(log.count("is damaged"), 1);
    EXPECT_FALSE(fs::exists(folder / "forest-1.run"));
    ASSERT_EQ(Files().size(), 1u) << "kept aside";
    EXPECT_EQ(readBytes(folder / *Files().begin()), bad);
    // Asked again, there is nothing to warn of; a new best takes the place.
    EXPECT_EQ(Score("forest", 1), -1);
    EXPECT_EQ(log.count("KeptRuns"), 1);
    EXPECT_TRUE(store.Keep(ARun("forest", 1, 10), kToday));
    EXPECT_EQ(Score("forest", 1), 10);
  }
}

TEST_F(KeptRunsTest, ANewerVersionsFileIsRefusedWithoutLoss) {
  fs::create_directories(folder);
  std::string newer(RecordingWriter::kMagic, 4);
  ByteWriter w(newer);
  w.U16(RunRecording::kFormatVersion + 1);
  w.U32(5);
  w.U32(Crc32("later"));
  newer += "later";
  writeBytes(folder / "forest-1.run", newer);
  writeBytes(folder / "forest-2.run", newer);
  fs::last_write_time(folder / "forest-2.run", fs::file_time_type::clock::now() - std::chrono::hours(1000));

  engine::LogCapture log;
  const KeptRuns::Lookup l = store.Best("forest", 1);
  EXPECT_FALSE(l.run);
  EXPECT_TRUE(l.newer);
  EXPECT_TRUE(log.contains("newer version"));
  EXPECT_FALSE(store.Keep(ARun("forest", 1, 99999), kToday)) << "not written over";
  // The bound never removes one, however old.
  for (std::uint32_t seed = 10; seed < 16; ++seed) store.Keep(ARun("forest", seed, 1), kToday);
  EXPECT_EQ(readBytes(folder / "forest-1.run"), newer);
  EXPECT_EQ(readBytes(folder / "forest-2.run"), newer);
  EXPECT_FALSE(log.contains("damaged"));
}

TEST_F(KeptRunsTest, TheBoundSendsTheOldestOutAndKeepsTheWeeksDailyBests) {
  using namespace std::chrono;
  const auto now = fs::file_time_type::clock::now();
  // Written in this order, a day apart: the oldest first.
  struct Kept {
    std::uint32_t seed;
    int dailyDay;
    bool stays;
  } kept[] = {
      {1, kToday - 6, true},  // this week's daily: stays whatever its age
      {2, -1, false},         // the oldest plain run
      {3, kToday - 7, false}, // a daily of more than a week ago counts like any run
      {4, -1, true},
      {5, -1, true},
      {6, kToday, true},      // today's daily
      {7, -1, true},          // the newest: with 4 and 5 the bound's three
  };
  int age = 100;
  for (const Kept& k : kept) {
    ASSERT_TRUE(store.Keep(ARun("forest", k.seed, 100, k.dailyDay), kToday));
    fs::last_write_time(folder / KeptRuns::FileName("forest", k.seed), now - hours(24 * age--));
  }
  // Something that is no run is none of the bound's business.
  writeBytes(folder / "notes.txt", "mine");
  store.Prune(kToday);
  for (const Kept& k : kept)
    EXPECT_EQ(fs::exists(folder / KeptRuns::FileName("forest", k.seed)), k.stays) << "seed " << k.seed;
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

} // namespace
