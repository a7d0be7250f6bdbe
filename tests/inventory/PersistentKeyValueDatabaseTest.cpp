// The local object database: a fixed set of value types in a checked file,
// written atomically; foreign content is moved aside, never read as objects.
#include "app/SystemsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "inventory/PersistentKeyValueDatabase.h"
#include "inventory/SingleObjectDatabase.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace velora;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// The explicit length of 7 keeps the embedded null: h, the null, i, the space and three UTF-8
// bytes. Built from the literal alone, the string would end after h.
const KeyValueMap kEveryType = {
    {"none", std::monostate{}},
    {"flag", true},
    {"int", std::int32_t(-7)},
    {"long", std::int64_t(1) << 40},
    {"float", 0.25f},
    {"double", std::numeric_limits<double>::lowest()},
    {"text", std::string("h\0i \xE2\x9C\x93", 7)},
    {"", std::string()},
};

TEST(ObjectDatabase, FirstStartCreatesAnEmptyMap) {
  testing_support::SystemsWorld w;
  PersistentKeyValueDatabase& db = w.system<PersistentKeyValueDatabase>();
  EXPECT_TRUE(db.data.empty());
  // No Save is called here: asking for the system is enough to put a valid file on disk. It is
  // read back in two layers, the checked wrapper first and then the map inside it.
  const std::string bytes = readBytes(w.folder() / "playerinfo.dat");
  KeyValueMap stored;
  std::string_view payload;
  std::string error;
  ASSERT_TRUE(UnwrapDatabaseFile(bytes, payload, error)) << error;
  ASSERT_TRUE(ObjectCodec<KeyValueMap>::Decode(payload, stored, error)) << error;
  EXPECT_TRUE(stored.empty());
}

TEST(ObjectDatabase, EveryValueTypeRoundTripsAndSetWithoutSaveStaysInMemory) {
  TempFolder folder;
  {
    // The first database object is gone before the second one opens the file, so the comparison
    // below rests on what was written and not on a map still in memory.
    SingleObjectDatabase<KeyValueMap> db(folder.path(), "playerinfo.dat");
    EXPECT_TRUE(db.Load().empty());
    ASSERT_TRUE(db.Save(kEveryType));
  }
  SingleObjectDatabase<KeyValueMap> db(folder.path(), "playerinfo.dat");
  EXPECT_EQ(db.Load(), kEveryType);

  testing_support::SystemsWorld w;
  PersistentKeyValueDatabase& pkv = w.system<PersistentKeyValueDatabase>();
  const std::string before = readBytes(w.folder() / "playerinfo.dat");
  pkv.Set("name", std::string("ronin"), false);
  EXPECT_EQ(readBytes(w.folder() / "playerinfo.dat"), before);
  // Get gives the fallback for a value of another type and for a missing key, but a stored
  // monostate gives nullopt. Callers must therefore be ready for an empty result even when they
  // pass a fallback.
  EXPECT_EQ(pkv.Get<std::int32_t>("name", 5), 5);       // another type: the fallback
  EXPECT_EQ(pkv.Get<std::string>("name", ""), "ronin");
  EXPECT_EQ(pkv.Get<std::int32_t>("missing", 6), 6);
  // This Set asks for a save, and the name set earlier without one must be there after the restart
  // too.
  pkv.Set("nothing", std::monostate{}, true);
  EXPECT_EQ(pkv.Get<std::int32_t>("nothing", 6), std::nullopt); // a stored absent object
  w.restart();
  EXPECT_EQ(w.system<PersistentKeyValueDatabase>().Get<std::string>("name", ""), "ronin");
}

TEST(ObjectDatabase, ForeignOrDamagedFilesAreMovedAsideAndTheDatabaseReset) {
  std::string good = WrapDatabaseFile(ObjectCodec<KeyValueMap>::Encode(kEveryType));
  std::string flipped = good, truncated = good.substr(0, good.size() - 3), trailing = good + "x";
  flipped[good.size() / 2] ^= 0x20;
  std::string random(4096, '\0');
  engine::Random rng(11);
  for (char& c : random) c = static_cast<char>(rng.range(0, 256));
  // Read as a little-endian 32-bit number, the four bytes are 2147483647 entries with no data
  // behind them. The wrapper is valid, so the decoder itself has to refuse the count.
  std::string lyingCount = WrapDatabaseFile(std::string("\xff\xff\xff\x7f", 4)); // checksum fine, count absurd
  const std::pair<const char*, std::string> rows[] = {
      {"random bytes", random}, {"a flipped bit", flipped}, {"truncated", truncated},
      {"bytes after the end", trailing}, {"an absurd entry count", lyingCount}, {"empty", ""},
  };
  for (const auto& [what, bytes] : rows) {
    // Each row has its own folder, so a file kept aside for an earlier row cannot satisfy the
    // search below.
    TempFolder folder;
    writeBytes(folder / "playerinfo.dat", bytes);
    engine::LogCapture log;
    SingleObjectDatabase<KeyValueMap> db(folder.path(), "playerinfo.dat");
    EXPECT_TRUE(db.Load().empty()) << what;
    EXPECT_TRUE(log.contains("Could not deserialize data, resetting database.", engine::LogLevel::warning)) << what;
    // The old bytes are kept beside the new, empty database.
    bool keptAside = false;
    // The name of the kept file is left open: a file other than playerinfo.dat with exactly the
    // old bytes will do.
    for (const std::string& name : folder.names())
      if (name != "playerinfo.dat") keptAside |= readBytes(folder / name) == bytes;
    EXPECT_TRUE(keptAside) << what;
    // A second open must find a valid empty database and log nothing, which shows that the reset
    // reached the disk and is not repeated at each start.
    SingleObjectDatabase<KeyValueMap> again(folder.path(), "playerinfo.dat");
    engine::LogCapture quiet;
    EXPECT_TRUE(again.Load().empty()) << what;
    EXPECT_TRUE(quiet.lines().empty()) << what;
  }
}

} // namespace
