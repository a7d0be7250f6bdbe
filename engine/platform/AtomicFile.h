#pragma once
// Whole-file reads and writes for saves: a write replaces the file in one step
// (a reader sees the old file or the new one, never half of either), and a
// damaged file is moved aside rather than lost. Safe when several processes
// read and write the same folder: every write has a temporary file of its own,
// and only the very file that was read is ever moved aside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Which file a read saw (device and inode), so that later steps act on that
/// file and not on whatever another process has put at the path since.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool known = false;
  bool operator==(const FileIdentity&) const = default;
};

enum class FileReadResult {
  ok,
  missing,    ///< nothing at the path
  unreadable, ///< something is there that cannot serve as the file: not a regular file, too large, no access, I/O error
  failed,     ///< this process could not read it (out of file handles or memory); the file may be fine
};

/// Reads the whole file into `bytes`, with the reason in `error` unless `ok` or
/// `missing`. `identity`, when given, receives the file that was looked at.
FileReadResult readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                             std::size_t maxBytes = std::size_t(64) << 20, FileIdentity* identity = nullptr);

/// Writes `bytes` to a temporary file of its own beside the target, flushes it to
/// the disk and renames it over `path`. On failure the old file is untouched, the
/// temporary file is removed and the reason is in `error`. Only a regular file
/// (or a symbolic link) is ever replaced: a device, a FIFO or a folder at `path`
/// is an error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// What is at the path now: the file a link points to, or the link itself when
/// it leads nowhere; unknown when nothing is there. Good for moveFileAside.
FileIdentity fileIdentityAt(const std::filesystem::path& path);

enum class MoveAsideResult {
  moved,
  changed, ///< the path no longer holds the file that was read: nothing was moved
  failed,
};

/// Renames the file that was read (`identity`) to "<name>.damaged-<UTC time>"
/// (plus "-2", "-3"... when taken) in the same folder, never replacing anything.
/// `aside` receives the new path; on failure the reason is in `error`.
MoveAsideResult moveFileAside(const std::filesystem::path& path, const FileIdentity& identity,
                              std::filesystem::path& aside, std::string& error);

/// What came of reading a stored file that may be damaged.
struct StoredFile {
  bool accepted = false;       ///< `bytes` hold a file that `accept` took
  std::string bytes;
  std::filesystem::path aside; ///< where a damaged file was moved, when one was
  std::string problem;         ///< what was wrong with the damaged file
  std::string keptReason;      ///< non-empty when a damaged file had to stay at the path: do not overwrite it
};

/// Reads `path` and checks it with `accept` (false with a reason for a damaged
/// file). A damaged or unreadable file is moved aside when `mayMoveAside`, and
/// what then lies at the path is read again; otherwise it is left where it is
/// and `keptReason` says why.
StoredFile readStoredFile(const std::filesystem::path& path, std::size_t maxBytes,
                          const std::function<bool(std::string_view bytes, std::string& reason)>& accept,
                          bool mayMoveAside);

/// A fresh temporary name beside `path`, "<path>.tmp-<pid>-<16 hex digits>",
/// different for every call in every process.
std::filesystem::path writeTemporaryNameFor(const std::filesystem::path& path);

/// Flushes a folder's entries to the disk (after a rename), best effort.
void syncFolder(const std::filesystem::path& folder);

/// Whether a file name is one of the atomic writers' temporary files (or the
/// single "<name>.tmp" that older versions used).
bool isWriteTemporaryName(std::string_view fileName);

/// Removes temporary files that interrupted writes left in the folder. Call it
/// only while no other process writes there (with the data folder's lock held).
/// Returns how many were removed.
int removeWriteTemporaries(const std::filesystem::path& folder);

} // namespace engine
