// The preferences store: exact round trips, persistence, atomic saves and
// recovery from damaged files.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Checks that the preferences store returns exactly what was put in, across saves, damage, failed
// writes and competing processes. Most stores here work on a temporary folder: values are set,
// saved to one file, and read back through a second store built on the same folder, since loading
// happens on construction. A save also keeps the generation before it, which loading falls back on
// when the newest file is missing or damaged. Damaged files are renamed, not deleted, so many
// tests count the names in the folder. Captured log lines show which problems are reported and
// which pass quietly.
struct TextCase {
  const char* key;
  std::u16string value;
};

// Texts a UTF-8 store would mangle; each must come back unit for unit.
const std::vector<TextCase> kTexts = {
    {"empty", u""},
    {"ascii", u"ae86"},
    {"bmp", u"caf\u00e9 \u6f22\u5b57"},
    {"pair", u"\xD83D\xDE00"},             // U+1F600 as a surrogate pair
    {"lone high", u"a\xD800z"},
    {"lone low", u"\xDC00"},
    {"pair reversed", u"\xDE00\xD83D"},
    {"nul inside", std::u16string(u"a\0b", 3)},
    {"top unit", u"\xFFFF\xFFFE"},
    {"quote and backslash", u"\"\\{}"},
};

struct IntCase {
  const char* key;
  std::int32_t value;
};

const std::vector<IntCase> kInts = {
    {"zero", 0}, {"minus one", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"menuVisitCount", 10},
};

// googletest builds a fresh fixture for each test, so every test starts with its own empty folder.
struct PreferencesFixture : ::testing::Test {
  TempFolder dir;
  std::filesystem::path file() const { return dir / Preferences::kFileName; }

  /// A store file holding one entry, written through a store.
  std::string goodFileBytes() {
    // Saves only once, so the folder ends up with the newest file and no previous generation;
    // tests that list the folder rely on that.
    Preferences p(dir.path());
    p.setText("UserName", u"User12345");
    EXPECT_TRUE(p.save());
    return readBytes(file());
  }
};

// The fallbacks, "fallback" and 12345, are not among the stored values, so a lost key cannot pass
// for a stored one, not even where the value is 0 or empty.
void expectAllValues(const Preferences& p) {
  for (const auto& t : kTexts) {
    EXPECT_TRUE(p.hasKey(t.key)) << t.key;
    EXPECT_EQ(p.getText(t.key, u"fallback"), t.value) << t.key;
  }
  for (const auto& i : kInts) EXPECT_EQ(p.getInt(i.key, 12345), i.value) << i.key;
}

TEST_F(PreferencesFixture, EveryTextAndIntegerSurvivesSaveAndReload) {
  {
    Preferences p(dir.path());
    for (const auto& t : kTexts) p.setText(t.key, t.value);
    for (const auto& i : kInts) p.setInt(i.key, i.value);
    expectAllValues(p);
    EXPECT_TRUE(p.hasUnsavedChanges());
    EXPECT_TRUE(p.save());
    EXPECT_FALSE(p.hasUnsavedChanges());
  }
  // Starts after the first store is gone, so it holds only what reloading logs, and a good file
  // must log nothing.
  LogCapture log;
  Preferences reloaded(dir.path());
  expectAllValues(reloaded);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(dir.names(), (std::set<std::string>{Preferences::kFileName})); // no temp file left
}

TEST_F(PreferencesFixture, MissingKeysAndOtherKindsGiveTheFallback) {
  Preferences p(dir.path());
  p.setInt("count", 3);
  p.setText("name", u"x");
  EXPECT_FALSE(p.hasKey("absent"));
  EXPECT_EQ(p.getInt("absent"), 0);
  EXPECT_EQ(p.getInt("absent", 7), 7);
  EXPECT_EQ(p.getText("absent"), u"");
  EXPECT_EQ(p.getText("absent", u"dflt"), u"dflt");
  EXPECT_EQ(p.getTextUtf8("absent", "dflt"), "dflt");
  // A key holds one kind at a time; asking for the other kind reads as absent.
  EXPECT_EQ(p.getText("count", u"dflt"), u"dflt");
  EXPECT_EQ(p.getInt("name", 7), 7);
  // Setting the other kind replaces the entry: afterwards the integer 3 is gone and getInt gives
  // its fallback of -5.
  p.setText("count", u"now text");
  EXPECT_EQ(p.getInt("count", -5), -5);
  EXPECT_EQ(p.getText("count"), u"now text");
  // Keys are compared byte for byte.
  EXPECT_FALSE(p.hasKey("Count"));
}

TEST_F(PreferencesFixture, DeletesPersist) {
  {
    Preferences p(dir.path());
    p.setInt("a", 1);
    p.setText("b", u"two");
    p.setInt("c", 3);
    p.deleteKey("b");
    // Deleting a key that was never set must be harmless and must not spoil the save that follows.
    p.deleteKey("never there");
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_TRUE(p.save());
  }
  {
    Preferences p(dir.path());
    EXPECT_TRUE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_EQ(p.getInt("c"), 3);
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_TRUE(p.save());
  }
  Preferences p(dir.path());
  EXPECT_FALSE(p.hasKey("a"));
  EXPECT_FALSE(p.hasKey("c"));
}

TEST_F(PreferencesFixture, Utf8ConvenienceConvertsBothWays) {
  Preferences p(dir.path());
  // The four bytes F0 9F 98 80 are one code point, U+1F600, which takes two UTF-16 units, D83D and
  // DE00.
  p.setText("name", "caf\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(p.getText("name"), u"caf\u00e9 \xD83D\xDE00");
  EXPECT_EQ(p.getTextUtf8("name"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  p.setText("lone", u"a\xD800");
  // EF BF BD is U+FFFD, the replacement character. The loss happens only in this conversion, as
  // the next line shows.
  EXPECT_EQ(p.getTextUtf8("lone"), "a\xEF\xBF\xBD"); // UTF-8 cannot carry it
  EXPECT_EQ(p.getText("lone"), u"a\xD800");          // the store still does
}

/// Writes a preference while the world tears down, as systems do on quit.
class WritesOnDestroy : public Component {
public:
  // The pointer is used unchecked, so this needs the world's modules to be still there while its
  // objects are destroyed.
  void onDestroy() override { world().findModule<Preferences>()->setInt("menuVisitCount", 4); }
};

TEST_F(PreferencesFixture, UnsavedChangesAreWrittenWhenTheWorldEnds) {
  {
    World world;
    world.addModule(std::make_unique<Preferences>(dir.path()));
    auto* prefs = world.findModule<Preferences>();
    ASSERT_NE(prefs, nullptr);
    prefs->setText("UserName", u"User5");
    // Nothing calls save(). For both values to reach the file, the store has to write after this
    // component's onDestroy has set the count, not before.
    world.createObject("Systems").addComponent<WritesOnDestroy>();
  }
  Preferences p(dir.path());
  EXPECT_EQ(p.getText("UserName"), u"User5");
  EXPECT_EQ(p.getInt("menuVisitCount"), 4);
}

TEST_F(PreferencesFixture, MissingFileStartsEmptyQuietly) {
  LogCapture log;
  Preferences p(dir.path());
  EXPECT_FALSE(p.hasKey("Version"));
  EXPECT_TRUE(p.canSave());
  EXPECT_TRUE(log.lines().empty());
}

// ---------------------------------------------------------------- damage

struct DamageCase {
  const char* name;
  // Takes the bytes of a valid file and returns what to put in its place; some cases ignore the
  // input and return something unrelated.
  std::string (*make)(const std::string& good);
};

// The cuts, the flipped bit and the extra byte all start from a valid file, so each differs from
// it in one way only. The noise case passes its length of 8 explicitly, because its first byte is
// zero and a plain C string would come out empty.
const std::vector<DamageCase> kDamage = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"cut in the header", [](const std::string& g) { return g.substr(0, 5); }},
    {"cut in an entry", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"last byte missing", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"one bit flipped", [](const std::string& g) { std::string d = g; d[d.size() / 2] ^= 0x10; return d; }},
    {"trailing bytes", [](const std::string& g) { return g + "x"; }},
    {"json", [](const std::string&) { return std::string(R"({"UserName":"User12345"})"); }},
    {"binary noise", [](const std::string&) { return std::string("\x00\xff\x13\x37\x00\x00\x00\x01", 8); }},
    {"future version", [](const std::string& g) { std::string d = g; d[8] = 2; return d; }},
};

TEST_F(PreferencesFixture, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string good = goodFileBytes();
  for (const auto& c : kDamage) {
    SCOPED_TRACE(c.name);
    // Clears the store file and the kept copy of the case before, so the single name expected
    // below can only come from this case.
    for (const auto& name : dir.names()) std::filesystem::remove(dir / name);
    const std::string damaged = c.make(good);
    writeBytes(file(), damaged);

    LogCapture log;
    Preferences p(dir.path());
    EXPECT_FALSE(p.hasKey("UserName"));
    EXPECT_TRUE(log.contains("is damaged", LogLevel::warning));
    EXPECT_TRUE(log.contains("preferences.dat.damaged-", LogLevel::warning));

    auto names = dir.names();
    // One name means the damaged file was renamed, not copied, and that loading wrote no new file
    // in its place.
    ASSERT_EQ(names.size(), 1u);
    const std::string aside = *names.begin();
    EXPECT_EQ(aside.rfind("preferences.dat.damaged-", 0), 0u) << aside;
    EXPECT_EQ(readBytes(dir / aside), damaged);

    // The store works from scratch and never touches the kept copy.
    p.setInt("Version", 2);
    EXPECT_TRUE(p.save());
    EXPECT_EQ(readBytes(dir / aside), damaged);
    EXPECT_EQ(Preferences(dir.path()).getInt("Version"), 2);
  }
}

TEST_F(PreferencesFixture, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  writeBytes(file(), "first");
  { Preferences p(dir.path()); }
  writeBytes(file(), "second");
  { Preferences p(dir.path()); }
  // Compares contents instead of names, since the names of the kept copies vary. Had the second
  // copy replaced the first, only "second" would be left.
  std::set<std::string> contents;
  for (const auto& name : dir.names()) contents.insert(readBytes(dir / name));
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
  EXPECT_FALSE(std::filesystem::exists(file()));
}

// ---------------------------------------------------------------- the previous generation

/// Saves of one store, each holding "save" = its number.
void saveGenerations(const std::filesystem::path& folder, int from, int to) {
  // Both ends are included, so from 1 to 2 leaves save 2 as the newest file and save 1 as the
  // previous one. The ASSERT below returns from this helper only; the calling test goes on.
  Preferences p(folder);
  for (int n = from; n <= to; ++n) {
    p.setInt("save", n);
    ASSERT_TRUE(p.save());
  }
}

TEST_F(PreferencesFixture, TheGenerationBeforeTheNewestIsKeptBesideIt) {
  Preferences p(dir.path());
  for (int n = 1; n <= 4; ++n) {
    p.setInt("save", n);
    ASSERT_TRUE(p.save());
    // Never older than the save before: a damaged newest costs the last save only.
    Preferences::Entries previous;
    std::string reason;
    if (n == 1) {
      EXPECT_FALSE(std::filesystem::exists(dir / Preferences::kPreviousFileName)) << "nothing came before";
    } else {
      ASSERT_TRUE(Preferences::decode(readBytes(dir / Preferences::kPreviousFileName), previous, reason)) << reason;
      // After save 3, for example, the previous file must hold 2.
      EXPECT_EQ(previous.at("save"), Preferences::Value(n - 1));
    }
  }
  // A store that starts from the files carries on the same way.
  saveGenerations(dir.path(), 5, 5);
  Preferences::Entries previous;
  std::string reason;
  ASSERT_TRUE(Preferences::decode(readBytes(dir / Preferences::kPreviousFileName), previous, reason)) << reason;
  EXPECT_EQ(previous.at("save"), Preferences::Value(4));
}

TEST_F(PreferencesFixture, EveryDamageToTheNewestLoadsThePreviousGeneration) {
  saveGenerations(dir.path(), 1, 2);
  const std::string newest = readBytes(file()), previous = readBytes(dir / Preferences::kPreviousFileName);
  std::vector<std::pair<std::string, std::string>> damaged; // what, bytes
  // Has the same empty bytes as "cut at 0", but here no file is written at all; the loop tells the
  // two apart by name.
  damaged.emplace_back("missing", "");
  for (std::size_t n = 0; n < newest.size(); ++n) damaged.emplace_back("cut at " + std::to_string(n), newest.substr(0, n));
  for (std::size_t i = 0; i < newest.size(); ++i) {
    std::string d = newest;
    // Turns over all eight bits of one byte, so every position in the file is shown to matter.
    d[i] = static_cast<char>(d[i] ^ 0xFF);
    damaged.emplace_back("byte " + std::to_string(i) + " flipped", d);
  }
  int loadedPrevious = 0;
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    for (const auto& name : dir.names()) std::filesystem::remove(dir / name);
    if (what != "missing") writeBytes(file(), bytes);
    writeBytes(dir / Preferences::kPreviousFileName, previous);
    LogCapture log;
    Preferences p(dir.path());
    EXPECT_EQ(p.getInt("save"), 1);
    loadedPrevious += p.getInt("save") == 1;
    EXPECT_TRUE(log.contains("loaded the previous save from preferences.dat.previous", LogLevel::warning));
    // Falling back must give one combined warning, not one for the damage and another for the
    // recovery.
    EXPECT_EQ(log.lines().size(), 1u) << "one warning says it all";
    EXPECT_TRUE(p.canSave());
    // The damaged newest is kept aside; the next save becomes the newest.
    p.setInt("save", 3);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(Preferences(dir.path()).getInt("save"), 3);
    // The save after a fallback must leave the previous file as it was. Moving the damaged newest
    // file there would destroy the only good generation.
    EXPECT_EQ(readBytes(dir / Preferences::kPreviousFileName), previous);
    // A missing newest file leaves the new save and the previous one. A damaged one adds its kept
    // copy, which makes three.
    EXPECT_EQ(dir.names().size(), what == "missing" ? 2u : 3u);
    // Stops at the first bad case, as one fault would otherwise repeat for nearly every byte of
    // the file.
    if (HasFailure()) break;
  }
  // The total is twice the file size plus one: a file of 50 bytes would give 50 cuts, 50 flips and
  // the missing case, 101 in all.
  std::printf("[ previous  ] %d of %zu damaged newest files (%zu cuts, %zu flipped bytes, 1 missing) loaded the "
              "previous generation\n",
              loadedPrevious, damaged.size(), newest.size(), newest.size());
}

TEST_F(PreferencesFixture, BothGenerationsDamagedStartEmptyWithBothKeptAside) {
  saveGenerations(dir.path(), 1, 2);
  writeBytes(file(), "damaged newest");
  writeBytes(dir / Preferences::kPreviousFileName, "damaged previous");
  LogCapture log;
  Preferences p(dir.path());
  EXPECT_FALSE(p.hasKey("save"));
  EXPECT_TRUE(log.contains("the previous save", LogLevel::warning));
  EXPECT_TRUE(log.contains("started empty", LogLevel::warning));
  std::set<std::string> contents;
  for (const auto& name : dir.names()) contents.insert(readBytes(dir / name));
  // Both bad files must survive with their bytes unchanged, and no third file may appear, since
  // starting empty saves nothing.
  EXPECT_EQ(contents, (std::set<std::string>{"damaged newest", "damaged previous"}));
}

TEST(PreferencesFormat, EveryCutAndEveryFlippedByteIsRejected) {
  // One entry of each kind, with a lone surrogate in the text, so the format is tried on both
  // without touching a disk.
  Preferences::Entries entries{{"a", std::int32_t{-7}}, {"text", std::u16string(u"x\xD800y")}};
  const std::string good = Preferences::encode(entries);
  Preferences::Entries out;
  std::string reason;
  ASSERT_TRUE(Preferences::decode(good, out, reason)) << reason;
  EXPECT_EQ(out, entries);
  // Runs from zero bytes to one short of the whole, so the complete file, which is valid, is left
  // out.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(Preferences::decode(std::string_view(good).substr(0, n), out, reason)) << "cut at " << n;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string d = good;
    // Changes only the lowest bit, the smallest damage a byte can take; decoding must notice it
    // wherever it falls, in lengths, keys or values alike.
    d[i] = static_cast<char>(d[i] ^ 0x01);
    EXPECT_FALSE(Preferences::decode(d, out, reason)) << "flip at " << i;
  }
}

// ---------------------------------------------------------------- failed writes

/// Caps the size of files this process may write, so a save fails part-way.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. It has to be ignored
    // before the cap is set, so that the write returns an error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // fail the write instead of killing the process
    rlimit capped = old_;
    // Lowers the soft limit only. An unprivileged process may raise that again up to the hard
    // limit, which is what lets the destructor undo the cap.
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the signal stays ignored for as long as the cap
    // is in force.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(PreferencesFixture, FailedWriteKeepsThePreviousFileAndReportsIt) {
  const std::string good = goodFileBytes();
  Preferences p(dir.path());
  // 4000 characters cannot fit in the 16 bytes that the cap below allows beyond the old file, so
  // the write breaks off part-way.
  p.setText("UserName", std::u16string(4000, u'x'));
  {
    // Leaves room for a file as large as the old one, so the previous generation can still be
    // written while the new file cannot.
    FileSizeLimit limit(good.size() + 16);
    LogCapture log;
    EXPECT_FALSE(p.save());
    EXPECT_FALSE(p.save()); // the game retries at the next scene change
    EXPECT_EQ(log.count("preferences: could not save"), 1) << "the same failure is logged once";
  }
  EXPECT_EQ(readBytes(file()), good);
  EXPECT_EQ(readBytes(dir / Preferences::kPreviousFileName), good); // what the failed save would have replaced
  EXPECT_EQ(dir.names(), (std::set<std::string>{Preferences::kFileName, Preferences::kPreviousFileName}));
  // A failed save must keep the changes marked as unsaved, or the retry below would have nothing
  // to write.
  EXPECT_TRUE(p.hasUnsavedChanges());
  // Once the disk has room again the same changes go out.
  EXPECT_TRUE(p.save());
  EXPECT_EQ(Preferences(dir.path()).getText("UserName").size(), 4000u);
}

TEST_F(PreferencesFixture, FailedRenameLeavesNoTemporaryFile) {
  // Built before the folder is put in the way. A store that found it while loading would move it
  // aside, and the save would then succeed.
  Preferences p(dir.path());
  // Something in the way of the final name: the rename cannot replace a folder.
  std::filesystem::create_directories(file() / "in the way");
  p.setInt("a", 1);
  LogCapture log;
  EXPECT_FALSE(p.save());
  EXPECT_TRUE(log.contains("preferences: could not save", LogLevel::error));
  // One name means that neither the temporary file nor a previous generation was left behind.
  EXPECT_EQ(dir.names(), (std::set<std::string>{Preferences::kFileName}));
  EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(PreferencesFixture, UnreadableOrOversizeFileIsKeptAsideAndSavingGoesOn) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& at);
    // Checks what was moved aside by its nature, not its bytes: reading a FIFO could block, and a
    // folder has no bytes to compare.
    bool (*intact)(const std::filesystem::path& aside);
  } cases[] = {
      // A FIFO must not hang the start either.
      {"fifo", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       [](const std::filesystem::path& a) { return std::filesystem::is_fifo(a); }},
      {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at / "keep me"); },
       [](const std::filesystem::path& a) { return std::filesystem::exists(a / "keep me"); }},
      {"oversize",
       [](const std::filesystem::path& at) {
         writeBytes(at, "");
         // The file is one byte over 64 MiB: 64 shifted left by 20 is 67108864, and one more makes
         // 67108865.
         ASSERT_EQ(::truncate(at.c_str(), (std::int64_t(64) << 20) + 1), 0); // sparse: costs no disk
       },
       [](const std::filesystem::path& a) { return std::filesystem::file_size(a) == (std::uintmax_t(64) << 20) + 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Uses remove_all because the folder case leaves a folder with something in it, which plain
    // remove refuses to delete.
    for (const auto& name : dir.names()) std::filesystem::remove_all(dir / name);
    c.make(file());
    LogCapture log;
    {
      Preferences p(dir.path());
      EXPECT_TRUE(log.contains("preferences.dat.damaged-", LogLevel::warning));
      EXPECT_TRUE(p.canSave()) << p.saveBlockedReason();
      p.setInt("a", 1);
      EXPECT_TRUE(p.save());
    }
    EXPECT_EQ(Preferences(dir.path()).getInt("a"), 1);
    auto names = dir.names();
    ASSERT_EQ(names.size(), 2u);
    // Taking out the store's own file leaves just the name of the item that was moved aside.
    names.erase(Preferences::kFileName);
    EXPECT_TRUE(c.intact(dir / *names.begin())) << *names.begin();
  }
}

TEST_F(PreferencesFixture, ReadOnlyStoreReadsButNeverWritesOrMoves) {
  const std::string good = goodFileBytes();
  // The damaged round matters most: a normal store would rename such a file, but a read-only one
  // must leave it to the copy that owns the folder.
  for (const std::string& bytes : {good, std::string("damaged")}) {
    SCOPED_TRACE(bytes == good ? "good file" : "damaged file");
    writeBytes(file(), bytes);
    LogCapture log;
    {
      Preferences p(dir.path(), Preferences::Access::readOnly);
      EXPECT_EQ(p.getText("UserName"), bytes == good ? u"User12345" : u"");
      EXPECT_FALSE(p.canSave());
      EXPECT_NE(p.saveBlockedReason().find("another copy"), std::string::npos);
      // Leaves an unsaved change behind on purpose. The block ends before the file is checked, so
      // destroying the store must not write it either.
      p.setInt("Version", 2);
      EXPECT_FALSE(p.save());
    }
    EXPECT_EQ(readBytes(file()), bytes);
    EXPECT_EQ(dir.names(), (std::set<std::string>{Preferences::kFileName}));
    // Refused saves are quiet; the game said once that this copy does not save.
    EXPECT_EQ(log.lines().size(), bytes == good ? 0u : 1u);
  }
}

// ---------------------------------------------------------------- two processes

/// One writer's whole record: its keys agree with each other, so a record mixed
/// from two writers or cut short shows.
void writeRecord(Preferences& p, int writer, int count) {
  p.setInt("writer", writer);
  p.setInt("count", count);
  // Length and letter both follow from the other keys. For writer 1 and count 13, 13 % 11 is 2, so
  // the text is 200 + 74 = 274 times 'b'. The changing length lets a mix of two saves show.
  p.setText("payload", std::u16string(200 + 37 * (count % 11), static_cast<char16_t>(u'a' + writer)));
}

bool recordIsWhole(const Preferences& p) {
  // Before the first save there is no record, which is fine as long as all three keys are absent;
  // a record with only some of them is torn.
  if (!p.hasKey("writer")) return !p.hasKey("count") && !p.hasKey("payload");
  const std::u16string payload = p.getText("payload");
  // A missing count reads as -1 and fails the test below, before the remainder of a negative
  // number is taken.
  const int count = p.getInt("count", -1);
  return count >= 0 && payload.size() == 200u + 37u * static_cast<unsigned>(count % 11) &&
         payload.find_first_not_of(static_cast<char16_t>(u'a' + p.getInt("writer"))) == std::u16string::npos;
}

TEST_F(PreferencesFixture, TwoProcessesSavingOneFolderNeverTearOrLoseAFile) {
  constexpr int kSaves = 2000;
  std::vector<pid_t> writers;
  // Both children are started before either is waited for, so their rounds overlap.
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each round loads what is there, as a starting game does, then saves its own record.
      log::setEcho(false);
      // Two bits, so one exit status can report both kinds of failure: 1 for a bad read, 2 for a
      // failed save, 3 for both.
      int failures = 0;
      for (int i = 0; i < kSaves; ++i) {
        LogCapture log;
        Preferences p(dir.path());
        // Loading logs nothing for a good or a missing file, so any line here means that this
        // process met a damaged one while the other was saving.
        if (!log.lines().empty() || !recordIsWhole(p)) failures |= 1; // a torn or damaged read
        writeRecord(p, writer, i);
        if (!p.save()) failures |= 2;
      }
      // Leaves without running destructors or the rest of the test, which belong to the parent
      // along with the shared folder.
      _exit(failures);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False if a signal ended the child, in which case its exit status would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a read saw a torn or damaged file; 2: a save failed";
  }
  // Nothing moved aside or left over.
  EXPECT_EQ(dir.names(), (std::set<std::string>{Preferences::kFileName, Preferences::kPreviousFileName}));
  LogCapture log;
  Preferences last(dir.path());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(recordIsWhole(last));
  // Whichever writer saved last was in its own final round, so the count is 1999 although the
  // order of the two is unknown. A smaller number would mean that a finished save was lost.
  EXPECT_EQ(last.getInt("count"), kSaves - 1);
}

TEST(PreferencesMemoryOnly, HoldsValuesAndNeverWrites) {
  LogCapture log;
  {
    World world;
    // Built without a folder, the store keeps its values in memory only. The change set below is
    // still unsaved when the world ends, and even then nothing may be logged.
    auto& p = world.addModule(std::make_unique<Preferences>());
    p.setInt("a", 1);
    EXPECT_EQ(p.getInt("a"), 1);
    EXPECT_FALSE(p.canSave());
    EXPECT_FALSE(p.save()); // nothing reached a disk
  }
  // The braces are needed: with parentheses this line would declare a function instead of a store.
  // An empty path has to behave like no folder at all.
  Preferences fromEmptyPath{std::filesystem::path()};
  EXPECT_TRUE(fromEmptyPath.filePath().empty());
  EXPECT_TRUE(log.lines().empty());
}

} // namespace
