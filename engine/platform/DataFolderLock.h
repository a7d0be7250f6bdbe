#pragma once
// Which running copy of the game owns a data folder. The owner holds an
// advisory lock on "velora.lock" in the folder for as long as it runs; the
// system drops it when the process ends in any way (a crash or SIGKILL never
// leaves a stale lock). A second copy finds the lock taken and must not write.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
  static constexpr const char* kFileName = "velora.lock";

  enum class State {
    none,      ///< no lock tried (no data folder)
    owned,     ///< this process owns the folder
    heldElsewhere,
    failed,    ///< the lock file could not be opened or locked
  };

  /// Tries to take the lock on the folder without waiting. On success the
  /// folder's leftover temporary files from interrupted writes are removed, as
  /// no other copy can be writing there now.
  static DataFolderLock acquire(const std::filesystem::path& folder);

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  bool owned() const { return state_ == State::owned; }
  /// The owner's process id when another copy holds the lock and wrote it; else 0.
  long holderPid() const { return holderPid_; }
  /// For heldElsewhere and failed: one line for the player, naming the folder.
  const std::string& message() const { return message_; }

  void release();

private:
  int fd_ = -1;
  State state_ = State::none;
  long holderPid_ = 0;
  std::string message_;
};

} // namespace engine
