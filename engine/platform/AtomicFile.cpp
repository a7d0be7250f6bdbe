#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

/// So the rename itself survives a power cut; best effort, the data is already safe.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

} // namespace

FileReadResult readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                             std::size_t maxBytes) {
  bytes.clear();
  // Non-blocking so a FIFO in the way cannot hang the game; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return FileReadResult::missing;
    error = describe("cannot open", path, errno);
    return FileReadResult::failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "cannot read " + path.string() + ": not a regular file";
    ::close(fd);
    return FileReadResult::failed;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    error = "cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return FileReadResult::failed;
  }
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) bytes.resize(done + 4096); // the file may have grown since fstat
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = describe("cannot read", path, errno);
      ::close(fd);
      bytes.clear();
      return FileReadResult::failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    if (done > maxBytes) {
      error = "cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      bytes.clear();
      return FileReadResult::failed;
    }
  }
  bytes.resize(done);
  ::close(fd);
  return FileReadResult::ok;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  // A leftover from a crashed write is simply truncated and reused.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = describe("cannot create", temp, errno);
    return false;
  }
  auto fail = [&](const char* what, int err) {
    error = describe(what, temp, err);
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write", errno);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush", errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("cannot close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    error = "cannot replace " + path.string() + ": " + std::strerror(err);
    return false;
  }
  syncFolder(path.parent_path());
  return true;
}

std::filesystem::path moveFileAside(const std::filesystem::path& path, std::string& error) {
  const std::string base = path.string() + ".damaged-" + utcStamp();
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    // link + unlink never replaces an existing file, unlike rename.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      syncFolder(path.parent_path());
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
      // No hard links on this file system: check-then-rename is the best we have.
      std::error_code ec;
      if (std::filesystem::exists(aside, ec)) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    error = describe("cannot move aside", path, errno);
    return {};
  }
  error = "cannot move aside " + path.string() + ": too many damaged copies";
  return {};
}

} // namespace engine
