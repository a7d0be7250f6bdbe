// One running copy of the game owns a data folder.
#include "engine/platform/DataFolderLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using testing_support::TempFolder;

namespace {

// Checks that a data folder has one owner at a time, both between two locks in this process and
// between a forked child and its parent. acquire() returns a lock that is owned, held elsewhere or
// failed, and a refused lock carries the holder's process id. Becoming the owner also clears
// leftover write temporaries, which a refused copy must leave alone. Ownership moves with the
// object and ends with release() or with the death of the process.
TEST(DataFolderLock, SecondCopyIsToldWhoOwnsTheFolder) {
  TempFolder dir;
  const std::string leftover = "preferences.dat.tmp-1-0123456789abcdef";
  testing_support::writeBytes(dir / leftover, "from a crashed save");
  DataFolderLock first = DataFolderLock::acquire(dir.path());
  ASSERT_TRUE(first.owned()) << first.message();
  EXPECT_FALSE(std::filesystem::exists(dir / leftover)) << "the owner clears what crashed writes left";

  // Two locks in one process conflict too, as two processes would.
  testing_support::writeBytes(dir / leftover, "the owner's save in progress");
  DataFolderLock second = DataFolderLock::acquire(dir.path());
  EXPECT_TRUE(std::filesystem::exists(dir / leftover)) << "only the owner may clear temporaries";
  EXPECT_EQ(second.state(), DataFolderLock::State::heldElsewhere);
  EXPECT_EQ(second.holderPid(), static_cast<long>(::getpid()));
  EXPECT_NE(second.message().find("already running with the data folder " + dir.path().string()), std::string::npos)
      << second.message();

  DataFolderLock moved = std::move(first); // the lock travels with the object
  EXPECT_FALSE(DataFolderLock::acquire(dir.path()).owned());
  moved.release();
  EXPECT_TRUE(DataFolderLock::acquire(dir.path()).owned());
}

TEST(DataFolderLock, KilledOwnerLeavesNoStaleLock) {
  TempFolder dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The lock stays in scope across pause(), so the child still holds the folder while the parent
    // tries to take it.
    DataFolderLock lock = DataFolderLock::acquire(dir.path());
    char ok = lock.owned() ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  // Blocks until the child has made its attempt and sent its byte. Without this wait the parent
  // could reach acquire() first and own the folder itself.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(ok, 'y');

  DataFolderLock refused = DataFolderLock::acquire(dir.path());
  EXPECT_EQ(refused.state(), DataFolderLock::State::heldElsewhere);
  EXPECT_EQ(refused.holderPid(), static_cast<long>(child));

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // SIGKILL gives the child no chance to run a destructor, and waitpid() has returned by now, so
  // the lock must have gone with the process.
  EXPECT_TRUE(DataFolderLock::acquire(dir.path()).owned());
}

TEST(DataFolderLock, FolderThatCannotHoldALockIsReported) {
  TempFolder dir;
  DataFolderLock lock = DataFolderLock::acquire(dir / "missing");
  EXPECT_EQ(lock.state(), DataFolderLock::State::failed);
  EXPECT_NE(lock.message().find("cannot lock the data folder"), std::string::npos) << lock.message();
}

} // namespace
