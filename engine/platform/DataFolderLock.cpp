#include "engine/platform/DataFolderLock.h"

#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

long readPid(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  auto [end, ec] = std::from_chars(text, text + n, pid);
  return ec == std::errc() && pid > 0 ? pid : 0;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

/// Moves what stands at the lock's name aside when it is not a plain file (a
/// folder, a link...), as the game does with its other damaged files. Quiet when
/// nothing is in the way or another copy moved it first.
void moveNonFileAside(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
  const char* kind = kindOf(st.st_mode);
  std::filesystem::path aside;
  std::string error;
  switch (moveFileAside(path, fileIdentityAt(path), aside, error)) {
    case MoveAsideResult::moved:
      log::warning("DataFolderLock: " + path.string() + " was " + kind + ", not a lock file; kept it as " +
                   aside.filename().string() + " and made a new one");
      break;
    case MoveAsideResult::changed: break;
    case MoveAsideResult::failed:
      log::error("DataFolderLock: " + path.string() + " is " + kind + ", not a lock file, and " + error);
      break;
  }
}

} // namespace

DataFolderLock DataFolderLock::acquire(const std::filesystem::path& folder) {
  DataFolderLock lock;
  const std::filesystem::path path = folder / kFileName;
  moveNonFileAside(path);
  // flock, not fcntl: an fcntl lock is dropped when any descriptor of the file in
  // this process closes, and is not exclusive between two opens in one process.
  // Non-blocking and without following links: whatever else comes to the name
  // meanwhile is refused below, never waited on or written through.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    fd = -1;
    errno = EINVAL;
  }
  if (fd < 0) {
    lock.state_ = State::failed;
    lock.message_ = "cannot lock the data folder " + folder.string() + " (" + path.string() + ": " +
                    std::strerror(errno) + ")";
    return lock;
  }
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      lock.state_ = State::heldElsewhere;
      lock.holderPid_ = readPid(fd);
      lock.message_ = "the game is already running with the data folder " + folder.string();
      if (lock.holderPid_ > 0) lock.message_ += " (process " + std::to_string(lock.holderPid_) + ")";
    } else {
      lock.state_ = State::failed;
      lock.message_ = "cannot lock the data folder " + folder.string() + ": " + std::strerror(err);
    }
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  lock.state_ = State::owned;
  // Our pid, for the message a second copy shows; the lock itself is what counts.
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  removeWriteTemporaries(folder);
  return lock;
}

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::none)),
      holderPid_(std::exchange(other.holderPid_, 0)),
      message_(std::move(other.message_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::none);
    holderPid_ = std::exchange(other.holderPid_, 0);
    message_ = std::move(other.message_);
  }
  return *this;
}

void DataFolderLock::release() {
  if (fd_ >= 0) {
    // The file stays: removing it would let a third copy lock a new file while a
    // second one still waits on the old.
    ::close(fd_);
    fd_ = -1;
  }
  if (state_ == State::owned) state_ = State::none;
}

} // namespace engine
