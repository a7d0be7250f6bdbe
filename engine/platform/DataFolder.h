#pragma once
// The folder where saves live: `--data-dir` when given, else
// $XDG_DATA_HOME/velora, else ~/.local/share/velora. Held as a world module so
// game code that keeps its own files finds the path, and whether this copy of
// the game may write there.
#include "engine/core/WorldModule.h"
#include "engine/platform/DataFolderLock.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder : public WorldModule {
public:
  static constexpr const char* kAppFolderName = "velora";

  /// A folder this copy owns through `lock`; writable only when the lock is owned.
  DataFolder(std::filesystem::path path, DataFolderLock lock)
      : path_(std::move(path)), lock_(std::move(lock)), writable_(!path_.empty() && lock_.owned()) {}
  /// A folder taken as writable without a lock (tests, tools run alone).
  explicit DataFolder(std::filesystem::path path) : path_(std::move(path)), writable_(!path_.empty()) {}
  /// Empty when there is no data folder (nothing is kept across runs).
  const std::filesystem::path& path() const { return path_; }
  /// Whether this copy may write to the folder: false without a folder, and when
  /// another running copy of the game owns it.
  bool writable() const { return writable_; }
  const DataFolderLock& lock() const { return lock_; }
  /// The path of a file in the folder.
  std::filesystem::path file(std::string_view name) const { return path_ / name; }

  /// Where the folder is, without touching the disk: `overrideDir` when not empty;
  /// else $XDG_DATA_HOME/velora when that is an absolute path; else
  /// $HOME/.local/share/velora (the home from the user database when HOME is unset).
  /// Empty, with the reason in `error`, when no home can be found.
  static std::filesystem::path resolve(std::string_view overrideDir, std::string& error);
  /// Creates the folder with its parents when missing. False, with the reason in
  /// `error`, when it cannot be created or is not a folder.
  static bool create(const std::filesystem::path& path, std::string& error);

private:
  std::filesystem::path path_;
  DataFolderLock lock_; // held for the life of the world
  bool writable_ = false;
};

} // namespace engine
