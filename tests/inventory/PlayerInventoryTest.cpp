// The player inventory: cars, colours, stages, scores, user names, typed settings
// and the run summary.
#include "Utils/TextUtil.h"
#include "app/MySceneManager.h"
#include "app/SystemsFixture.h"
#include "car/CarConfiguration.h"
#include "engine/core/Log.h"
#include "inventory/CarFamily.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/PlayerInventory.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

using namespace velora;
using engine::LogCapture;
using testing_support::SystemsWorld;

// Members are initialised in order, so the world must stay first: the references after it are all
// reached through it. They belong to the systems present at construction, which is why tests that
// call w.restart() ask the world for the inventory again.
class PlayerInventoryTest : public ::testing::Test {
protected:
  SystemsWorld w;
  PlayerInventory& inventory = w.system<PlayerInventory>();
  InventoryData& record = inventory.DataStore().Data();
  engine::Preferences& prefs = w.preferences();
  CarFamily& kite = *inventory.GetCarByName("kite");

  /// What the stored record says, as the next start would read it.
  std::u16string stored(const char* key) { return prefs.getText(key); }
};

TEST_F(PlayerInventoryTest, CarsAreOwnedIgnoringCaseAndSavedOnlyWhenNew) {
  inventory.AddCar(kite);
  EXPECT_TRUE(inventory.OwnsCar("KITE"));
  EXPECT_TRUE(inventory.OwnsCar("AE86"));
  EXPECT_EQ(stored("CarsOwnedNames"), u"[\"ae86\",\"kite\"]");

  // The flag serves as a probe for saves. It changes only in memory, so its stored text stays
  // false while nothing is saved and turns true once AddStage writes the whole record.
  inventory.SetHasCompletedTutorial(true); // held in memory until the next save
  inventory.AddCar("Kite");                // owned: no save
  EXPECT_EQ(stored("HasCompletedTutorial"), u"false");
  inventory.AddStage("Dock");
  EXPECT_TRUE(inventory.OwnsStage("dock"));
  EXPECT_EQ(stored("HasCompletedTutorial"), u"true");
  EXPECT_EQ(stored("StagesOwnedNames"), u"[\"forest\",\"dock\"]");
}

// With no colour chosen, the selected configuration is the car's first variant.
TEST_F(PlayerInventoryTest, SelectedCarFallsBackToTheFirstCar) {
  EXPECT_EQ(inventory.SelectedCarGroup()->ApiName, "ae86");
  inventory.SetSelectedCarGroup(kite);
  EXPECT_EQ(record.GetSelectedCarName(), u"kite");
  EXPECT_EQ(inventory.SelectedCarConfiguration(), kite.StoreConfigurations[0].CarConfiguration);

  // A car the player owns that the game no longer ships.
  record.SetCarOwned(u"gone");
  // The name goes straight into the record because SetSelectedCarGroup needs a CarFamily, and
  // there is none for this car. The save and restart then make the lookup start from the stored
  // name.
  record.SetSelectedCarName(u"gone");
  ASSERT_TRUE(inventory.Save());
  w.restart();
  LogCapture log;
  EXPECT_EQ(w.system<PlayerInventory>().SelectedCarGroup()->ApiName, "ae86");
  EXPECT_TRUE(log.contains("Could not find default car in resources: ae86", engine::LogLevel::warning));
}

TEST_F(PlayerInventoryTest, NoCarsGiveAClearErrorNotACrash) {
  // The list is emptied only now because the fixture has already dereferenced the result of
  // GetCarByName. With no car to fall back to, both getters return null, so callers have to check.
  CarInventoryGS::Instance()->Cars.clear();
  LogCapture log;
  EXPECT_EQ(inventory.SelectedCarGroup(), nullptr);
  EXPECT_EQ(inventory.SelectedCarConfiguration(), nullptr);
  EXPECT_TRUE(log.contains("no car is configured", engine::LogLevel::error));
}

TEST_F(PlayerInventoryTest, ColourIndicesStayWithinTheVariants) {
  const int variants = static_cast<int>(kite.StoreConfigurations.size());
  ASSERT_EQ(variants, 3);
  // Writing to the record directly goes round the clamp in SetCarColor, so this tests the clamp on
  // reading: with three variants, 7 becomes 2 and -4 becomes 0.
  record.SetCarColorIndex(u"kite", 7);
  EXPECT_EQ(inventory.GetCarColorIndex("kite"), 2);
  record.SetCarColorIndex(u"kite", -4);
  EXPECT_EQ(inventory.GetCarColorIndex("kite"), 0);
  // SetCarColor clamps before it stores, so both the record and the saved text hold 2 and not 7.
  inventory.SetCarColor(kite, 7);
  EXPECT_EQ(record.GetCarColorIndex(u"kite"), 2);
  EXPECT_EQ(stored("CarColorIndices"), u"{\"kite\":2}");
  inventory.SetCarColor(kite, -1);
  EXPECT_EQ(record.GetCarColorIndex(u"kite"), 0);
  inventory.SetSelectedCarGroup(kite);
  inventory.SetCarColor(kite, 1);
  EXPECT_EQ(inventory.SelectedCarConfiguration(), kite.StoreConfigurations[1].CarConfiguration);

  // A car the inventory does not list keeps the stored index within its own variants.
  CarFamily stray = kite;
  // The copy has a name of its own and a single variant, so the stored index 5 must come down to
  // 0. Using the three variants of kite as the limit would give 2, past the end of this list.
  stray.ApiName = "stray";
  stray.StoreConfigurations.resize(1);
  record.SetCarColorIndex(u"stray", 5);
  inventory.SetSelectedCarGroup(stray);
  EXPECT_EQ(inventory.SelectedCarConfiguration(), stray.StoreConfigurations[0].CarConfiguration);
}

TEST_F(PlayerInventoryTest, HighScoresOnlyRise) {
  EXPECT_EQ(inventory.GetHighScore("Wangan"), 0);
  inventory.TrySetHighScore("Wangan", 500);
  // The spellings share one entry, so 400 is compared with 500 and dropped.
  inventory.TrySetHighScore("WANGAN", 400);
  EXPECT_EQ(inventory.GetHighScore("wangan"), 500);
  // The 500 points on the other stage do not count as a first run; only a forest score above zero
  // does.
  EXPECT_FALSE(inventory.HasCompletedFirstRun());
  inventory.TrySetHighScore("forest", 0); // a first run that scores nothing
  EXPECT_FALSE(inventory.HasCompletedFirstRun());
  inventory.TrySetHighScore("forest", 1);
  EXPECT_TRUE(inventory.HasCompletedFirstRun());
}

TEST_F(PlayerInventoryTest, UserNameRules) {
  struct Row {
    const char16_t* name;
    std::vector<std::string> errors;
  };
  // The order of the expected errors matters, since the lists are compared as they stand:
  // profanity comes before length. The profanity test ignores case and finds the word inside a
  // longer name.
  const Row rows[] = {
      {u"Abcd", {"Username must be at least 5 characters."}},
      {u"Kai", {}},      // whitelisted: no length test
      {u"DriftKing", {}},
      {u"xXShiTXx", {"Username cannot contain profanity."}},
      {u"fuck", {"Username cannot contain profanity.", "Username must be at least 5 characters."}},
      {u"\U0001F697\U0001F697", {"Username must be at least 5 characters."}}, // four code units
  };
  for (const Row& r : rows) {
    // The old entry shows that the check replaces the caller's list instead of adding to it, and
    // leaves it empty for a valid name.
    std::vector<std::string> errors{"stale"};
    EXPECT_EQ(inventory.IsValidUserName(r.name, &errors), r.errors.empty()) << ToUtf8(r.name);
    EXPECT_EQ(errors, r.errors) << ToUtf8(r.name);
  }
  const std::u16string before = inventory.UserName();
  LogCapture log;
  inventory.SetUserName(u"Abcd");
  EXPECT_EQ(inventory.UserName(), before);
  EXPECT_TRUE(log.contains("Attempt to set illegal username: Abcd", engine::LogLevel::warning));
  const std::u16string storedBefore = stored("UserName");
  inventory.TrySetUserName(u"Abcd"); // refused: nothing is saved
  EXPECT_EQ(stored("UserName"), storedBefore);
  // An accepted name is saved at once. The stored text is JSON, so the quotes are part of it.
  inventory.TrySetUserName(u"DriftKing");
  EXPECT_EQ(stored("UserName"), u"\"DriftKing\"");
}

TEST_F(PlayerInventoryTest, TypedSettingsAndTheirDefaults) {
  inventory.SetGameSetting("i", std::int32_t(-3));
  inventory.SetGameSetting("f", 0.5f);
  inventory.SetGameSetting("b", true);
  inventory.SetGameSetting("s", u"text");
  EXPECT_EQ(record.GetGameSetting(u"f"), u"0.5");
  EXPECT_EQ(record.GetGameSetting(u"b"), u"True");
  EXPECT_EQ(record.GetGameSetting(u"s"), u"text");
  EXPECT_EQ(inventory.GetGameSetting<std::int32_t>("i", 9), -3);
  EXPECT_EQ(inventory.GetGameSetting<float>("f", 9.0f), 0.5f);
  EXPECT_TRUE(inventory.GetGameSetting<bool>("b", false));
  EXPECT_EQ(inventory.GetGameSetting<std::u16string>("s", u""), u"text");

  LogCapture log;
  // A key that was never set gives the caller's default and an info line that names the key and
  // the wanted type.
  EXPECT_EQ(inventory.GetGameSetting<std::int32_t>("never", 4), 4);
  EXPECT_TRUE(log.contains("GameSettings: Could not get never or convert it to Int32.", engine::LogLevel::info));
  // The default 9 differs from every number in the table, so a fallback cannot pass for a parsed
  // value. A comma counts as a decimal point, while nan, trailing characters and empty text are
  // refused.
  const struct {
    const char16_t* text;
    float expected;
  } floats[] = {{u"0.1", 0.1f}, {u"1", 1.0f}, {u"0,75", 0.75f}, {u"nan", 9.0f}, {u"1.5x", 9.0f}, {u"", 9.0f}};
  for (const auto& row : floats) {
    record.SetGameSetting(u"f", row.text);
    EXPECT_EQ(inventory.GetGameSetting<float>("f", 9.0f), row.expected) << ToUtf8(row.text);
  }
  // Bools are written as True but read in any mix of cases.
  record.SetGameSetting(u"b", u"tRUE");
  EXPECT_TRUE(inventory.GetGameSetting<bool>("b", false));
}

/// A locale whose decimal separator is a comma, for iostreams and number formatting.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 means groups of three digits, so a stream using this locale would
  // write 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(PlayerInventoryTest, StoredNumbersIgnoreTheLocale) {
  // The locale object takes ownership of the facet, so it is not deleted here. Both the writes and
  // the read of f happen while the comma locale is global, since either direction could pick it
  // up.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  inventory.SetGameSetting("f", 1234.5f);
  inventory.SetGameSetting("i", std::int32_t(1234567));
  const auto f = inventory.GetGameSetting<float>("f", 0.0f);
  // The old locale returns before the checks, so their messages and the tests that follow do not
  // run under the comma locale.
  std::locale::global(previous);
  EXPECT_EQ(record.GetGameSetting(u"f"), u"1234.5");
  EXPECT_EQ(record.GetGameSetting(u"i"), u"1234567");
  EXPECT_EQ(f, 1234.5f);
}

RunSummary summaryIn(const char* stage, int score, int oldCoins, int earned) {
  RunSummary s;
  s.StageApiName = stage;
  s.Score = ObfuscatedInt(score);
  s.OldCoinTotal = ObfuscatedInt(oldCoins);
  s.CoinsEarnedNoBonus = ObfuscatedInt(earned);
  return s;
}

TEST_F(PlayerInventoryTest, RunSummaryAppliesOnceUnderItsOwnStage) {
  // The stage has the settings open on top: the active scene is "settings".
  w.world().sceneRegistry().add("settings", [](engine::World&) {});
  w.world().loadScene("settings");
  w.world().frame(1.0f / 60.0f);
  // Without this precondition, the later check that "settings" has no score would prove nothing.
  ASSERT_EQ(MySceneManager::Instance()->ActiveSceneName(), "settings");

  inventory.Coins().SetValue(1000);
  inventory.SetNewRunSummary(summaryIn("Wangan", 2500, 1000, 175));
  // The second call must change nothing: 1000 + 175 gives 1175, where applying twice would give
  // 1350. The score goes to the stage named in the summary, not to the active scene.
  inventory.ApplyRunSummary();
  inventory.ApplyRunSummary();
  EXPECT_EQ(inventory.Coins().GetValue(), 1175);
  EXPECT_EQ(inventory.GetHighScore("wangan"), 2500);
  EXPECT_EQ(inventory.GetHighScore("settings"), 0);

  // A new summary can be applied again: 1175 + 5 gives 1180, although its score of 100 does not
  // replace 2500.
  inventory.SetNewRunSummary(summaryIn("wangan", 100, 1175, 5)); // a lower score keeps the best
  inventory.ApplyRunSummary();
  EXPECT_EQ(inventory.Coins().GetValue(), 1180);
  EXPECT_EQ(inventory.GetHighScore("wangan"), 2500);
}

TEST_F(PlayerInventoryTest, RecordSurvivesARestart) {
  inventory.AddCar(kite);
  inventory.Coins().SetValue(321);
  inventory.TrySetHighScore("forest", 55);
  ASSERT_TRUE(inventory.Save());
  // The id is copied because the restart replaces the inventory it came from.
  const std::u16string id = inventory.GetUserId();
  w.restart();
  PlayerInventory& again = w.system<PlayerInventory>();
  EXPECT_TRUE(again.OwnsCar("kite"));
  EXPECT_EQ(again.Coins().GetValue(), 321);
  EXPECT_EQ(again.GetHighScore("forest"), 55);
  EXPECT_EQ(again.GetUserId(), id);
}

} // namespace
