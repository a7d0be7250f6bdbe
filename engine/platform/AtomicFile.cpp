#include "engine/platform/AtomicFile.h"

#include "engine/platform/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kTempMark = ".tmp-";

std::string describe(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
}

/// Takes the original name away once the damaged file has its aside name. The
/// original is first renamed to a private name and checked, because between the
/// link and now another process may have put a new file at the path: that one
/// goes back unless something newer is there already.
bool removeOriginal(const std::filesystem::path& path, const FileIdentity& identity, std::string& error) {
  const std::filesystem::path trash = writeTemporaryNameFor(path);
  if (::rename(path.c_str(), trash.c_str()) != 0) {
    if (errno == ENOENT) return true; // already gone
    error = describe("cannot move aside", path, errno);
    return false;
  }
  if (fileIdentityAt(trash) == identity) {
    ::unlink(trash.c_str());
    return true;
  }
  // link never replaces: a file even newer than this one stays.
  ::link(trash.c_str(), path.c_str());
  ::unlink(trash.c_str());
  return true;
}

} // namespace

FileIdentity fileIdentityAt(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0) return identityOf(st);
  return {};
}

std::filesystem::path writeTemporaryNameFor(const std::filesystem::path& path) {
  static const std::uint64_t salt = [] {
    std::random_device source;
    return (std::uint64_t(source()) << 32) ^ source();
  }();
  static std::atomic<std::uint64_t> counter{0};
  // SplitMix64 of salt + counter: distinct per call, unpredictable across processes.
  std::uint64_t z = salt + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%s%ld-%016llx", kTempMark.data(), static_cast<long>(::getpid()),
                static_cast<unsigned long long>(z));
  std::filesystem::path temp = path;
  temp += suffix;
  return temp;
}

// So the rename itself survives a power cut; best effort, the data is already safe.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FileReadResult readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                             std::size_t maxBytes, FileIdentity* identity) {
  bytes.clear();
  FileIdentity seen;
  auto finish = [&](FileReadResult r) {
    if (identity) *identity = seen;
    if (r != FileReadResult::ok) bytes.clear();
    return r;
  };
  // Non-blocking so a FIFO in the way cannot hang the game; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return finish(FileReadResult::missing);
    error = describe("cannot open", path, err);
    if (err == EMFILE || err == ENFILE || err == ENOMEM || err == EINTR) return finish(FileReadResult::failed);
    seen = fileIdentityAt(path);
    return finish(seen.known ? FileReadResult::unreadable : FileReadResult::missing);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = describe("cannot read", path, errno);
    ::close(fd);
    return finish(FileReadResult::failed);
  }
  seen = identityOf(st);
  auto refuse = [&](std::string why) {
    error = "cannot read " + path.string() + ": " + std::move(why);
    ::close(fd);
    return finish(FileReadResult::unreadable);
  };
  if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return refuse(tooLarge);
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) bytes.resize(done + 4096); // the file may have grown since fstat
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(std::strerror(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    if (done > maxBytes) return refuse(tooLarge);
  }
  bytes.resize(done);
  ::close(fd);
  return finish(FileReadResult::ok);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  AtomicFileWriter file;
  return file.open(path, error) && file.write(bytes.data(), bytes.size(), error) && file.commit(error);
}

MoveAsideResult moveFileAside(const std::filesystem::path& path, const FileIdentity& identity,
                              std::filesystem::path& aside, std::string& error) {
  aside.clear();
  if (!identity.known) {
    error = "cannot move aside " + path.string() + ": it was never read";
    return MoveAsideResult::failed;
  }
  if (fileIdentityAt(path) != identity) return MoveAsideResult::changed;
  const std::string base = path.string() + ".damaged-" + utcStamp();
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    // link never replaces an existing file, unlike rename. It names whatever is at
    // the path at this moment, so check that this is still the file that was read.
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      if (fileIdentityAt(candidate) != identity) {
        ::unlink(candidate.c_str()); // only our new name for someone else's file
        return MoveAsideResult::changed;
      }
      if (!removeOriginal(path, identity, error)) {
        ::unlink(candidate.c_str());
        return MoveAsideResult::failed;
      }
      syncFolder(path.parent_path());
      aside = candidate;
      return MoveAsideResult::moved;
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return MoveAsideResult::changed;
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK) {
      // No hard link possible (a folder, or a file system without them): rename,
      // checking first, is the best there is.
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
      if (fileIdentityAt(path) != identity) return MoveAsideResult::changed;
      if (::rename(path.c_str(), candidate.c_str()) == 0) {
        aside = candidate;
        return MoveAsideResult::moved;
      }
    }
    error = describe("cannot move aside", path, errno);
    return MoveAsideResult::failed;
  }
  error = "cannot move aside " + path.string() + ": too many damaged copies";
  return MoveAsideResult::failed;
}

StoredFile readStoredFile(const std::filesystem::path& path, std::size_t maxBytes,
                          const std::function<bool(std::string_view bytes, std::string& reason)>& accept,
                          bool mayMoveAside) {
  StoredFile out;
  // Each round either settles or moves one damaged file aside; a path that keeps
  // changing under us (another process writing) settles within a few rounds.
  for (int round = 0; round < 8; ++round) {
    std::string error;
    FileIdentity identity;
    std::string bytes;
    switch (readWholeFile(path, bytes, error, maxBytes, &identity)) {
      case FileReadResult::missing: return out;
      case FileReadResult::failed: out.keptReason = error; return out;
      case FileReadResult::ok: {
        std::string reason;
        if (accept(bytes, reason)) {
          out.accepted = true;
          out.bytes = std::move(bytes);
          return out;
        }
        out.problem = reason;
        break;
      }
      case FileReadResult::unreadable: out.problem = error; break;
    }
    if (!mayMoveAside) {
      out.keptReason = "left as it is";
      return out;
    }
    std::filesystem::path aside;
    switch (moveFileAside(path, identity, aside, error)) {
      case MoveAsideResult::moved: out.aside = aside; break;
      case MoveAsideResult::changed: break;
      case MoveAsideResult::failed: out.keptReason = error; return out;
    }
  }
  out.keptReason = "cannot read " + path.string() + ": it keeps changing";
  return out;
}

bool isWriteTemporaryName(std::string_view name) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") return true;
  const std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view rest = name.substr(mark + kTempMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 16) return false;
  for (char c : rest.substr(0, dash))
    if (c < '0' || c > '9') return false;
  for (char c : rest.substr(dash + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

int removeWriteTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isWriteTemporaryName(name) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

} // namespace engine
