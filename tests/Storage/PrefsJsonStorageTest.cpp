// The key-value storage on the preferences store: JSON forms, conversion, and an
// exact round trip of every value through the store's file.
#include "Storage/PrefsJsonStorage.h"
#include "Storage/XOREncryptorDecryptor.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
using engine::LogCapture;

// Checks the JSON text that typed values become in a preferences store, and what comes back when
// that text is read as a given type. Values go in through the storage, while the tests read or
// plant raw text through the store beneath it, so each direction is checked apart from the other.
// Text that does not fit the requested type gives the caller's fallback and usually a logged
// warning. The last test saves to a folder and reads through a second store. Single code units are
// built here so that texts can hold unpaired surrogates and NULs.
std::u16string lone(char16_t c) { return std::u16string(1, c); }

class PrefsJsonStorageTest : public ::testing::Test {
protected:
  engine::Preferences prefs; // memory only
  // Must stay declared after `prefs`: members are initialised in declaration order, and the
  // storage is built on the store.
  PrefsJsonStorage storage{prefs};
};

TEST_F(PrefsJsonStorageTest, WritesCompactJson) {
  struct Row {
    StorageValue value;
    std::u16string json;
  };
  const Row rows[] = {
      {std::int32_t(5), u"5"},
      {std::int32_t(-12), u"-12"},
      {true, u"true"},
      {std::u16string(u"a\"b\\c\n\x01"), u"\"a\\\"b\\\\c\\n\\u0001\""},
      {TextList{u"forest", u"wangan"}, u"[\"forest\",\"wangan\"]"},
      {TextIntMap{{u"a", 1}, {u"b", -2}}, u"{\"a\":1,\"b\":-2}"},
      {TextTextMap{{u"k", u"v"}}, u"{\"k\":\"v\"}"},
      {std::u16string(u"\u00e9\U0001F697") + lone(0xD800), u"\"\u00e9\U0001F697" + lone(0xD800) + u"\""}, // as they are
      {StorageValue(), u"null"},
  };
  for (const Row& r : rows) {
    storage.SetValue("k", r.value);
    EXPECT_EQ(prefs.getText("k"), r.json);
  }
}

TEST_F(PrefsJsonStorageTest, ReadsBackOrFallsBackWithAWarning) {
  LogCapture log;
  EXPECT_EQ(storage.GetValue<std::int32_t>("absent", 7), 7); // empty text: a failure for integers
  // The missing key reads as empty text, so nothing stands between "JSON: " and the line break.
  EXPECT_TRUE(log.contains("Could not deserialize to object of type Int32 with JSON: \nError: ", engine::LogLevel::warning));
  log.clear();
  EXPECT_FALSE(storage.GetValue<TextList>("absent").has_value()); // no object, and no warning
  EXPECT_TRUE(log.lines().empty());

  // The whole text must be one JSON integer within 32 bits. Blanks around it are fine, but
  // 2147483648 is one too large, 4.0 has a fraction and JSON allows no leading zeros.
  const struct {
    const char16_t* text;
    bool readsAsInt;
  } ints[] = {{u"42", true}, {u" -7 ", true}, {u"2147483648", false}, {u"4.0", false}, {u"007", false},
              {u"\"5\"", false}, {u"5 6", false}, {u"null", false}, {u"true", false}};
  for (const auto& row : ints) {
    prefs.setText("n", std::u16string_view(row.text));
    // No row holds -99, so any other result means the text was parsed. The message copies three
    // code units, so a row needs at least two characters before its terminator.
    EXPECT_EQ(storage.GetValue<std::int32_t>("n", -99) != -99, row.readsAsInt) << std::string(row.text, row.text + 3);
  }
  prefs.setText("list", u"[\"a\",3]");
  log.clear();
  // One element of the wrong type rejects the whole list; the valid "a" is not returned on its
  // own.
  EXPECT_EQ(storage.GetValue<TextList>("list", TextList{u"fallback"}), TextList{u"fallback"});
  EXPECT_EQ(log.count("Could not deserialize to object of type List<String>"), 1);
  prefs.setText("map", u"{\"a\":1,\"a\":2}");
  EXPECT_EQ(storage.GetValue<TextIntMap>("map"), (TextIntMap{{u"a", 2}})); // the last member wins
}

TEST_F(PrefsJsonStorageTest, ScrambledValuesReadOnlyAsScrambled) {
  storage.SetValueObfuscated("coins", std::int32_t(1234));
  EXPECT_NE(prefs.getText("coins"), u"1234");
  EXPECT_EQ(storage.GetValueObfuscated<std::int32_t>("coins"), 1234);
  LogCapture log;
  EXPECT_EQ(storage.GetValue<std::int32_t>("coins", 3), 3);
  EXPECT_EQ(log.count("Could not deserialize"), 1);
  // Under another key the text is noise.
  PrefsJsonStorage other(prefs, 0x1234);
  // The text was scrambled with a different key, so unscrambling with 0x1234 does not restore the
  // JSON, and the fallback comes back.
  EXPECT_EQ(other.GetValueObfuscated<std::int32_t>("coins", -1), -1);
}

TEST(PrefsJsonStorageFile, EveryValueRoundTripsExactlyThroughTheStoreFile) {
  testing_support::TempFolder folder;
  // The surrogates stand in the wrong order, low before high, so they form no pair. The NUL is
  // added as a string of its own because a literal would end at it.
  const std::u16string odd = u"a" + lone(0xDC00) + lone(0xD800) + u"\"\\\u2028" + lone(0x0000) + u"\U0001F3C1";
  const std::vector<StorageValue> values = {
      std::int32_t(-2147483647 - 1), false, odd, TextList{odd, u"", u"x"}, TextIntMap{{odd, 3}, {u"", 0}},
      TextTextMap{{odd, odd}},
  };
  // Entry i names the type of `values[i]`, so the two lists must keep the same order.
  const StorageType types[] = {StorageType::integer, StorageType::boolean,    StorageType::text,
                               StorageType::textList, StorageType::textIntMap, StorageType::textTextMap};
  {
    // The inner block destroys this store before the next one opens the folder, so the values read
    // below can only come from the saved file.
    engine::Preferences prefs(folder.path());
    PrefsJsonStorage storage(prefs);
    for (std::size_t i = 0; i < values.size(); ++i) {
      storage.SetValue("plain" + std::to_string(i), values[i]);
      storage.SetValueObfuscated("scrambled" + std::to_string(i), values[i]);
    }
    ASSERT_TRUE(prefs.save());
  }
  engine::Preferences prefs(folder.path());
  PrefsJsonStorage storage(prefs);
  LogCapture log;
  for (std::size_t i = 0; i < values.size(); ++i) {
    StorageValue plain = PrefsJsonStorage::CastValue(prefs.getText("plain" + std::to_string(i)), types[i], {});
    EXPECT_EQ(plain, values[i]) << i;
    StorageValue scrambled = PrefsJsonStorage::CastValue(
        XOREncryptorDecryptor::StringEncryptDecrypt(prefs.getText("scrambled" + std::to_string(i)), ScrambleKeys::kStorageKey),
        types[i], {});
    EXPECT_EQ(scrambled, values[i]) << i;
  }
  EXPECT_TRUE(log.lines().empty());
}

} // namespace
