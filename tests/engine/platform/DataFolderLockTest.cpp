// One running copy of the game owns a data folder.
#include "engine/platform/DataFolderLock.h"

#include "engine/core/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using testing_support::TempFolder;

namespace {

// Checks that one holder at a time can lock a data folder, that the lock ends with its holder, and
// that a blocked lock file is repaired. The tests take locks on temporary folders and read back
// the state, the message and the holder's process id. Ownership is tried both within one process
// and against a forked child. Temporaries left by crashed saves are tied to the lock: only the
// copy that gets it may clear them.
TEST(DataFolderLock, SecondCopyIsToldWhoOwnsTheFolder) {
  TempFolder dir;
  const std::string leftover = "preferences.dat.tmp-1-0123456789abcdef";
  testing_support::writeBytes(dir / leftover, "from a crashed save");
  DataFolderLock first = DataFolderLock::acquire(dir.path());
  ASSERT_TRUE(first.owned()) << first.message();
  EXPECT_FALSE(std::filesystem::exists(dir / leftover)) << "the owner clears what crashed writes left";

  // Two locks in one process conflict too, as two processes would.
  testing_support::writeBytes(dir / leftover, "the owner's save in progress");
  // The leftover was written again just above because the first lock removed it. This time it
  // stands for a save in progress, which a refused copy must leave alone.
  DataFolderLock second = DataFolderLock::acquire(dir.path());
  EXPECT_TRUE(std::filesystem::exists(dir / leftover)) << "only the owner may clear temporaries";
  EXPECT_EQ(second.state(), DataFolderLock::State::heldElsewhere);
  EXPECT_EQ(second.holderPid(), static_cast<long>(::getpid()));
  EXPECT_NE(second.message().find("already running with the data folder " + dir.path().string()), std::string::npos)
      << second.message();

  DataFolderLock moved = std::move(first); // the lock travels with the object
  // Refused although first was moved from: the move must neither release the lock nor leave it
  // with the old object.
  EXPECT_FALSE(DataFolderLock::acquire(dir.path()).owned());
  moved.release();
  EXPECT_TRUE(DataFolderLock::acquire(dir.path()).owned());
}

TEST(DataFolderLock, KilledOwnerLeavesNoStaleLock) {
  TempFolder dir;
  // The child reports through this pipe once it has tried the lock. Without that wait the parent
  // could ask first and take the folder itself.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    DataFolderLock lock = DataFolderLock::acquire(dir.path());
    char ok = lock.owned() ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(ok, 'y');

  DataFolderLock refused = DataFolderLock::acquire(dir.path());
  EXPECT_EQ(refused.state(), DataFolderLock::State::heldElsewhere);
  EXPECT_EQ(refused.holderPid(), static_cast<long>(child));

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // SIGKILL runs no destructors, so nothing in the child released the lock. Waiting for the child
  // first matters, since kill may return before the process is gone.
  EXPECT_TRUE(DataFolderLock::acquire(dir.path()).owned());
}

TEST(DataFolderLock, ALockFileThatIsNotAFileIsMovedAsideOnceAndTheLockTaken) {
  // Saving was off on every start, with "Too many levels of symbolic links".
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& lock, const std::filesystem::path& elsewhere);
    const char* kind;
  } cases[] = {
      {"folder", [](const auto& lock, const auto&) { std::filesystem::create_directories(lock / "keep me"); },
       "a folder"},
      {"link to a file",
       [](const auto& lock, const auto& elsewhere) {
         testing_support::writeBytes(elsewhere, "not the game's");
         std::filesystem::create_symlink(elsewhere, lock);
       },
       "a symbolic link"},
      {"dangling link", [](const auto& lock, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, lock); },
       "a symbolic link"},
      {"fifo", [](const auto& lock, const auto&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "a FIFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The link targets live in a second folder, so the count of names in the first covers only the
    // lock and what was moved aside.
    TempFolder dir, other;
    const auto lockPath = dir / DataFolderLock::kFileName;
    c.make(lockPath, other / "file");
    // exists() follows links, so this is true only for the link to a real file; that file's
    // contents must survive the repair.
    const bool victim = std::filesystem::exists(other / "file");
    LogCapture log;
    DataFolderLock lock = DataFolderLock::acquire(dir.path());
    EXPECT_TRUE(lock.owned()) << lock.message();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    EXPECT_NE(log.lines()[0].text.find(lockPath.string() + " was " + c.kind + ", not a lock file; kept it as " +
                                       DataFolderLock::kFileName + ".damaged-"),
              std::string::npos)
        << log.lines()[0].text;
    // symlink_status does not follow links, so a link still in place would fail here even if it
    // led to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lockPath)));
    EXPECT_EQ(dir.names().size(), 2u) << "the lock and what was in its place";
    if (victim) {
      EXPECT_EQ(testing_support::readBytes(other / "file"), "not the game's");
    }

    // Repaired: the next start says nothing.
    lock.release();
    log.clear();
    // The unnamed lock is released at the end of the statement, so it does not hold the folder
    // into the next check.
    EXPECT_TRUE(DataFolderLock::acquire(dir.path()).owned());
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(DataFolderLock, FolderThatCannotHoldALockIsReported) {
  TempFolder dir;
  // The folder is not created on demand, and the result is failed, not heldElsewhere, so a caller
  // can tell a bad folder from a second running copy.
  DataFolderLock lock = DataFolderLock::acquire(dir / "missing");
  EXPECT_EQ(lock.state(), DataFolderLock::State::failed);
  EXPECT_NE(lock.message().find("cannot lock the data folder"), std::string::npos) << lock.message();
}

} // namespace
