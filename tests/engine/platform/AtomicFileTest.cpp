// Whole-file writes and moving damaged files aside when other processes may be
// writing the same folder.
#include "engine/platform/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Exercises whole-file reads, atomic replacement, moving a damaged file aside and clearing
// leftover temporaries, mostly on real files in a TempFolder. FileIdentity links reading to
// moving: readWholeFile() fills it in for the file it read, and moveFileAside() uses it to tell
// whether that file still stands at the path. readIdentity() does such a read with a 1 MiB limit
// (1 << 20) and records a test failure if it does not end in ok.
FileIdentity readIdentity(const std::filesystem::path& path) {
  std::string bytes, error;
  FileIdentity id;
  EXPECT_EQ(readWholeFile(path, bytes, error, 1 << 20, &id), FileReadResult::ok) << error;
  return id;
}

TEST(AtomicFile, MovesAsideOnlyTheFileThatWasRead) {
  TempFolder dir;
  const auto path = dir / "save.dat";
  writeBytes(path, "damaged");
  // The identity has to be taken before the rename below. Taken afterwards it would describe the
  // good file, and the move would go ahead.
  const FileIdentity damaged = readIdentity(path);

  // Another process saves a good file over it before the damaged one is moved.
  writeBytes(dir / "incoming", "good");
  std::filesystem::rename(dir / "incoming", path);
  std::filesystem::path aside;
  std::string error;
  EXPECT_EQ(moveFileAside(path, damaged, aside, error), MoveAsideResult::changed);
  EXPECT_TRUE(aside.empty());
  EXPECT_EQ(readBytes(path), "good");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"save.dat"}));

  // The file that is there now moves when it is the one that was read.
  ASSERT_EQ(moveFileAside(path, readIdentity(path), aside, error), MoveAsideResult::moved) << error;
  // With a start position of 0, rfind can match only at the very front, so this is a prefix test
  // that leaves the rest of the name open.
  EXPECT_EQ(aside.filename().string().rfind("save.dat.damaged-", 0), 0u) << aside;
  EXPECT_EQ(readBytes(aside), "good");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AtomicFile, ReplacesOnlyRegularFiles) {
  TempFolder dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "folder" / "keep me");
  struct Case {
    const char* name;
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {"device", "/dev/full", "not a regular file"}, // renaming over it would replace the device node
      {"fifo", dir / "fifo", "not a regular file"},
      {"folder", dir / "folder", "not a regular file"},
      {"missing folder", dir / "nowhere" / "x.png", "cannot create a file beside"},
  };
  // Each refusal is matched by its reason as well, since false alone would not tell a refused file
  // type from some other failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(writeFileAtomically(c.path, "bytes", error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
  EXPECT_TRUE(std::filesystem::exists(dir / "folder" / "keep me"));
  EXPECT_EQ(dir.names(), (std::set<std::string>{"fifo", "folder"})); // no temporary file left
  // Temporaries are made beside their target, so a write to /dev/full that got as far as making
  // one would leave it in /dev.
  for (const auto& e : std::filesystem::directory_iterator("/dev"))
    EXPECT_FALSE(isWriteTemporaryName(e.path().filename().string())) << e.path();
}

TEST(AtomicFile, TemporaryNamesAreKnownAndLeftoversRemoved) {
  TempFolder dir;
  // A temporary's name ends in .tmp, or in .tmp- with a number, a dash and 16 lowercase hex
  // digits. The last three kept names each break one part: xyz is not hex, a is not a number,
  // ABCDEF is uppercase.
  writeBytes(dir / "preferences.dat.tmp-12-0123456789abcdef", "left by a crash");
  writeBytes(dir / "preferences.dat.tmp", "left by an older version");
  const std::vector<std::string> kept = {
      "preferences.dat", "preferences.dat.damaged-20240101T000000Z", "notes.tmp-12-xyz", "x.tmp-a-0123456789abcdef",
      "x.tmp-12-0123456789ABCDEF",
  };
  for (const auto& name : kept) writeBytes(dir / name, "keep");
  // The name fits the pattern but belongs to a folder, so it stays and the count remains 2.
  std::filesystem::create_directories(dir / "folder.tmp");
  EXPECT_EQ(removeWriteTemporaries(dir.path()), 2);
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert("folder.tmp");
  EXPECT_EQ(dir.names(), expected);
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "folder");
  writeBytes(dir / "huge", "");
  // Growing the empty file to 2048 bytes puts it past the 1024-byte limit given to the read below.
  ASSERT_EQ(::truncate((dir / "huge").c_str(), 2048), 0);
  struct Case {
    const char* name;
    FileReadResult expected;
  } cases[] = {{"absent", FileReadResult::missing}, {"folder", FileReadResult::unreadable},
               {"huge", FileReadResult::unreadable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes, error;
    FileIdentity id;
    EXPECT_EQ(readWholeFile(dir / c.name, bytes, error, 1024, &id), c.expected) << error;
    EXPECT_EQ(id.known, c.expected != FileReadResult::missing); // so it can be moved aside
  }
}

} // namespace
