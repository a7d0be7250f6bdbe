// The player record in the preferences store: first start, other format versions,
// damaged keys, a damaged store file, and an exact round trip of every field.
#include "Storage/PrefsJsonStorage.h"
#include "Utils/TextUtil.h"
#include "app/SystemsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "inventory/InventoryDataStore.h"
#include "inventory/PlayerInventory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace {

using namespace velora;
using engine::LogCapture;
using testing_support::SystemsWorld;
using testing_support::TempFolder;

// Checks the player record on its way through engine::Preferences: PrefsJsonDataPersistor writes
// and reads the fields, and InventoryDataStore adds the first-start defaults, the version check,
// the repairs and the fallback to an earlier save. The store loads when it is constructed, so each
// test that plants a record or damages a file does so before building one. Nothing reaches the
// disk until save is called, and the tests on files reopen the folder with new objects to see what
// a restart would see. The helper here makes one-unit strings, used for surrogate halves that have
// no partner.
std::u16string lone(char16_t c) { return std::u16string(1, c); }

TEST(InventoryRecord, FirstStartGivesTheDefaultRecord) {
  SystemsWorld w;
  InventoryData& d = w.system<PlayerInventory>().DataStore().Data();
  EXPECT_EQ(d.GetUserId(), ToUtf16(w.deviceId() + "1"));
  // Five digits without a leading zero, so the number lies between 10000 and 99999.
  EXPECT_TRUE(std::regex_match(ToUtf8(d.GetUserName()), std::regex("User[1-9][0-9]{4}")));
  EXPECT_EQ(d.GetCoins().GetValue(), 0);
  EXPECT_FALSE(d.GetHasCompletedTutorial());
  EXPECT_EQ(d.GetSelectedCarName(), u"ae86");
  EXPECT_EQ(d.GetCarsOwnedNames(), TextList{u"ae86"});
  EXPECT_EQ(d.GetStagesOwnedNames(), TextList{u"forest"});
  EXPECT_TRUE(d.GetCarColorIndices().empty());
}

TEST(InventoryRecord, WriteThenReadGivesEqualFieldsUnderAnyKeys) {
  // The second key pair scrambles plain letters into surrogate halves: even a
  // record written under such keys comes back exactly.
  ScrambleKeys surrogateKeys;
  // XORed with 0xD800 the letter a, 0x61, becomes 0xD861, a high half; with 0xDC00 it becomes
  // 0xDC61, a low half. Neither is valid text alone, so a conversion that replaces bad units would
  // lose the letter.
  surrogateKeys.valueKey = 0x0000D800;
  surrogateKeys.storageKey = 0x0000DC00;
  for (ScrambleKeys keys : {ScrambleKeys{}, surrogateKeys}) {
    engine::Preferences prefs;
    engine::Random random(1);
    InventoryData written(u"id-" + lone(0xDBFF));
    // The lone 0xD83D stands right before a real pair that starts with 0xD83D too, so the reader
    // must keep the first unit alone and join only the next two.
    written.SetUserName(u"R\u00f6nin " + lone(0xD83D) + u"\U0001F697");
    written.SetSelectedCarName(u"kite");
    written.SetCoins(ObfuscatedInt(98765));
    written.SetHasCompletedTutorial(true);
    written.SetStagesOwnedNames({u"forest", u"dock"});
    written.SetCarsOwnedNames({u"ae86", u"kite"});
    written.SetHighScore(u"forest", 1200);
    written.SetHighScore(u"t" + lone(0xDE00) + u"kyo", 77); // a key holding a lone half
    written.SetCarColorIndices({{u"kite", 2}});
    written.SetGameSettings({{u"MusicVolume", u"0.25"}});
    // The writer is a temporary, and reading uses a second persistor, so prefs is the only thing
    // that carries the record across.
    PrefsJsonDataPersistor(prefs, keys).Write(written);

    LogCapture log;
    InventoryData read = PrefsJsonDataPersistor(prefs, keys).Read();
    EXPECT_EQ(read, written) << keys.valueKey;
    EXPECT_EQ(read.GetHighScore(u"t" + lone(0xDE00) + u"kyo"), 77);
    // Equal fields alone could hide a repair made on the way; an empty log shows that reading had
    // nothing to report.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(InventoryRecord, StoredKeysHaveTheirJsonForms) {
  SystemsWorld w;
  PlayerInventory& inventory = w.system<PlayerInventory>();
  // Given as Forest but found below under forest: the name is put in lower case before it becomes
  // a key.
  inventory.TrySetHighScore("Forest", 300);
  ASSERT_TRUE(inventory.Save());
  engine::Preferences& prefs = w.preferences();
  EXPECT_EQ(prefs.getText("Version"), u"2");
  EXPECT_EQ(prefs.getText("CarsOwnedNames"), u"[\"ae86\"]");
  EXPECT_EQ(prefs.getText("HasCompletedTutorial"), u"false");
  EXPECT_EQ(prefs.getText("CarColorIndices"), u"{}");
  // Scrambled twice: the number inside with the default key, the text with the storage key.
  PrefsJsonStorage storage(prefs);
  EXPECT_EQ(storage.GetValueObfuscated<std::int32_t>("ObfuscatedCoins"), XOREncryptorDecryptor::IntEncryptDecrypt(0));
  auto scores = storage.GetValueObfuscated<TextIntMap>("ObfuscatedHighScores");
  ASSERT_TRUE(scores);
  // Inside the map each stage name and each score is scrambled on its own, so both sides of the
  // entry need the inner step.
  EXPECT_EQ(*scores, (TextIntMap{{XOREncryptorDecryptor::StringEncryptDecrypt(u"forest"),
                                  XOREncryptorDecryptor::IntEncryptDecrypt(300)}}));
}

/// Puts a stored record into the folder as another build of the game would have left it.
void storeRecord(const TempFolder& folder, const std::u16string& version, std::int32_t coins) {
  engine::Preferences prefs(folder.path());
  PrefsJsonStorage storage(prefs);
  prefs.setText("Version", std::u16string_view(version));
  storage.SetValueObfuscated("ObfuscatedCoins", XOREncryptorDecryptor::IntEncryptDecrypt(coins));
  storage.SetValue("UserName", std::u16string(u"Veteran"));
  // A failed ASSERT returns from this helper only; the calling test carries on after it.
  ASSERT_TRUE(prefs.save());
}

TEST(InventoryRecord, OtherVersionsStartAfreshAndKeepTheOldStoreAside) {
  // One version below and one above the 2 that is written now: a newer record is set aside just
  // like an older one.
  for (const std::u16string version : {u"1", u"3"}) {
    TempFolder folder;
    storeRecord(folder, version, 5000);
    // Read before any store opens the folder, as the reference for the copy checked after the
    // save.
    const std::string oldBytes = testing_support::readBytes(folder / engine::Preferences::kFileName);
    LogCapture log;
    engine::Preferences prefs(folder.path());
    engine::Random random(2);
    InventoryDataStore store(prefs, "dev", random);
    EXPECT_EQ(store.Data().GetCoins().GetValue(), 0);
    EXPECT_NE(store.Data().GetUserName(), u"Veteran"); // no other key is read
    ASSERT_FALSE(store.KeptAsidePath().empty());
    EXPECT_TRUE(log.contains("The old store is kept at", engine::LogLevel::warning));

    ASSERT_TRUE(store.Save()); // the first save overwrites the stored keys...
    EXPECT_EQ(prefs.getText("Version"), u"2");
    // ...and the copy still holds the player's coins.
    EXPECT_EQ(testing_support::readBytes(store.KeptAsidePath()), oldBytes);
    // Decoding shows that the kept bytes still form a whole, readable store with the coins key in
    // it.
    engine::Preferences::Entries entries;
    std::string reason;
    ASSERT_TRUE(engine::Preferences::decode(oldBytes, entries, reason));
    EXPECT_TRUE(entries.count("ObfuscatedCoins"));
  }
}

TEST(InventoryRecord, DamagedKeysAreRepairedOnLoad) {
  struct Row {
    const char* what;
    std::optional<std::int32_t> coins; // plain balance stored; none: key missing
    std::int32_t expected;
  };
  const Row rows[] = {
      {"missing coins", std::nullopt, 0},
      {"negative balance", -500, 0},
      {"a balance", 640, 640},
  };
  for (const Row& r : rows) {
    engine::Preferences prefs;
    PrefsJsonStorage storage(prefs);
    // The current version lets the load pass the version check and reach the single keys; any
    // other would start a new record.
    storage.SetValue("Version", std::int32_t(2));
    storage.SetValue("UserId", std::u16string());
    if (r.coins) storage.SetValueObfuscated("ObfuscatedCoins", XOREncryptorDecryptor::IntEncryptDecrypt(*r.coins));
    LogCapture log;
    engine::Random random(3);
    InventoryDataStore store(prefs, "abc", random);
    EXPECT_EQ(store.Data().GetCoins().GetValue(), r.expected) << r.what;
    EXPECT_EQ(store.Data().GetUserId(), u"abc1") << r.what; // an empty id is replaced
    // A missing key in a record of the current version stays empty; the ae86 of a first start is
    // not filled in.
    EXPECT_EQ(store.Data().GetSelectedCarName(), u"") << r.what;
    // The message is expected only for the row that stores no coins, and its JSON part is empty
    // because there is no text. A balance of -500 parses well, so it is raised to 0 without this
    // message.
    EXPECT_EQ(log.contains("Could not deserialize to object of type Int32 with JSON: \n"), !r.coins) << r.what;
  }
}

TEST(InventoryRecord, ADamagedNewestStoreFileLoadsThePreviousSaveNotANewRecord) {
  // One flipped bit used to start the player again from nothing (coins 42 -> 0).
  TempFolder dir;
  engine::Random random(1);
  {
    // The inner scope ends the life of prefs and store before the files they wrote are read and
    // damaged.
    engine::Preferences prefs(dir.path());
    InventoryDataStore store(prefs, "device", random);
    store.Data().SetCoins(ObfuscatedInt(42));
    // Two saves are needed: this one, with 42 coins and no high score, becomes the previous file
    // when the second one is written.
    ASSERT_TRUE(store.Save());
    store.Data().SetHighScore(u"forest", 1234); // the last save: the one a damaged file may cost
    ASSERT_TRUE(store.Save());
  }
  const auto newestPath = dir / engine::Preferences::kFileName;
  const auto previousPath = dir / engine::Preferences::kPreviousFileName;
  const std::string newest = testing_support::readBytes(newestPath);
  const std::string previous = testing_support::readBytes(previousPath);

  struct Trial {
    std::string what, bytes;
  };
  std::vector<Trial> flips, cuts;
  for (std::size_t i = 0; i < newest.size(); ++i) {
    std::string d = newest;
    // XOR with 1 changes the lowest bit whatever the byte was, so each trial differs from the
    // saved file in exactly one bit.
    d[i] = static_cast<char>(d[i] ^ 0x01);
    flips.push_back({"byte " + std::to_string(i) + " flipped", d});
  }
  // Stops one short of the full size, so every cut loses at least one byte; the first, at 0,
  // leaves an empty file.
  for (std::size_t n = 0; n < newest.size(); ++n) cuts.push_back({"cut at " + std::to_string(n), newest.substr(0, n)});
  auto kept = [&](const std::vector<Trial>& trials) {
    int keptCoins = 0;
    for (const Trial& t : trials) {
      SCOPED_TRACE(t.what);
      // Empties the folder so that nothing an earlier trial left behind can affect this one.
      for (const auto& name : dir.names()) std::filesystem::remove(dir / name);
      testing_support::writeBytes(newestPath, t.bytes);
      testing_support::writeBytes(previousPath, previous);
      LogCapture log;
      engine::Preferences prefs(dir.path());
      InventoryDataStore store(prefs, "device", random);
      const int coins = store.Data().GetCoins().GetValue();
      EXPECT_EQ(coins, 42);
      // The 1234 was only in the damaged file, so a 0 here tells the previous save from a mix of
      // the two.
      EXPECT_EQ(store.Data().GetHighScore(u"forest"), 0) << "the previous save, whole";
      EXPECT_TRUE(log.contains("loaded the previous save", engine::LogLevel::warning));
      keptCoins += coins == 42;
      // One failure ends the loop instead of repeating itself for every byte. HasFailure covers
      // the whole test, so after a failed flip the cuts stop at their first trial.
      if (HasFailure()) break;
    }
    return keptCoins;
  };
  const int flipsKept = kept(flips), cutsKept = kept(cuts);
  std::printf("[ previous  ] a %zu-byte record: %d of %zu flipped bytes and %d of %zu cuts kept the 42 coins\n",
              newest.size(), flipsKept, flips.size(), cutsKept, cuts.size());
}

} // namespace
