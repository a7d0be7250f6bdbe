#pragma once
// A file written piece by piece that appears under its name in one step, for
// files too long to hold in memory (a run's sound). The bytes go to a temporary
// file of its own beside the target, created exclusively and never through a
// link; commit() flushes it and renames it over the target. Only a regular file
// (or a symbolic link, which is replaced, not followed) is ever replaced: a
// device, a FIFO or a folder at the target is refused. Every message names the
// target, not the temporary file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class AtomicFileWriter {
public:
  AtomicFileWriter() = default;
  /// An uncommitted file is abandoned: the target stays as it was.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  /// False with the reason when the target is not a regular file or nothing can
  /// be created beside it.
  bool open(const std::filesystem::path& target, std::string& error);
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& target() const { return target_; }

  /// Appends the bytes.
  bool write(const void* bytes, std::size_t size, std::string& error);
  /// Overwrites bytes written before, at `offset` from the start (a header completed last).
  bool writeAt(std::uint64_t offset, const void* bytes, std::size_t size, std::string& error);
  /// Flushes the file to the disk and puts it in place of the target. On failure
  /// the temporary file is gone and the target untouched. The writer is closed either way.
  bool commit(std::string& error);
  /// Drops what was written; the target is untouched.
  void abandon();

  /// Whether something may be put at `path`: nothing there, a regular file or a
  /// link. False with the reason otherwise.
  static bool mayReplace(const std::filesystem::path& path, std::string& error);

private:
  bool fail(const char* what, int err, std::string& error);

  int fd_ = -1;
  std::filesystem::path target_, temp_;
};

} // namespace engine
