#include "engine/platform/AtomicFileWriter.h"

#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

bool AtomicFileWriter::mayReplace(const std::filesystem::path& path, std::string& error) {
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) != 0 || S_ISREG(existing.st_mode) || S_ISLNK(existing.st_mode)) return true;
  // Renaming over it would replace a device node, a FIFO or a folder with our file.
  error = "cannot replace " + path.string() + ": not a regular file";
  return false;
}

bool AtomicFileWriter::open(const std::filesystem::path& target, std::string& error) {
  abandon();
  if (!mayReplace(target, error)) return false;
  target_ = target;
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temp_ = writeTemporaryNameFor(target);
    // Exclusive and without following links: a name planted beside the target
    // can never redirect the bytes into another file.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error = "cannot create a file beside " + target.string() + ": " + std::strerror(errno);
    temp_.clear();
    return false;
  }
  return true;
}

bool AtomicFileWriter::fail(const char* what, int err, std::string& error) {
  error = std::string(what) + " " + target_.string() + ": " + std::strerror(err);
  abandon();
  return false;
}

bool AtomicFileWriter::write(const void* bytes, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = "no file is being written";
    return false;
  }
  const char* p = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write", errno, error);
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFileWriter::writeAt(std::uint64_t offset, const void* bytes, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = "no file is being written";
    return false;
  }
  const char* p = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd_, p + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write", errno, error);
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFileWriter::commit(std::string& error) {
  if (fd_ < 0) {
    error = "no file is being written";
    return false;
  }
  if (::fsync(fd_) != 0) return fail("cannot flush", errno, error);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return fail("cannot close", errno, error);
  // Whatever came to the path while the file was written is checked again.
  if (!mayReplace(target_, error)) {
    abandon();
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail("cannot replace", errno, error);
  temp_.clear();
  syncFolder(target_.parent_path());
  return true;
}

void AtomicFileWriter::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // The temporary name is ours alone, so removing it never touches another writer's file.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

} // namespace engine
