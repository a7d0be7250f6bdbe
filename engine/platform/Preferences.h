#pragma once
// The preferences store: text and integer values under text keys, kept in one
// file of the data folder, written atomically (a reader in another process sees
// the old file or the new one whole). The generation before the newest is kept
// beside it, so one damaged byte costs at most the last save, never the record.
// Texts are UTF-16 and come back exactly as stored, lone surrogates included.
// Changes stay in memory until save(), which also runs when the store is
// destroyed with unsaved changes (the game writes on quit).
#include "engine/core/WorldModule.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences : public WorldModule {
public:
  static constexpr const char* kFileName = "preferences.dat";
  /// The generation before the newest, loaded when the newest is damaged or gone.
  static constexpr const char* kPreviousFileName = "preferences.dat.previous";

  enum class Access {
    readWrite,
    /// Another copy of the game owns the folder: read what is there, never write
    /// or move anything; saves are refused without a word.
    readOnly,
  };

  /// Loads "preferences.dat" from the folder. A damaged, unreadable or oversize
  /// one is moved aside (warning); then, or when it is missing, the previous
  /// generation is loaded (warning) if there is a good one, else the store starts
  /// empty. When a damaged file cannot be moved aside, saving is turned off, so
  /// the file is never overwritten blind. An empty folder path gives a
  /// memory-only store.
  explicit Preferences(const std::filesystem::path& folder, Access access = Access::readWrite);
  /// A store in memory only (no data folder): nothing is read or written.
  Preferences() = default;
  ~Preferences() override;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, std::int32_t value);
  /// The stored integer; `fallback` when the key is absent or holds a text.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;

  void setText(std::string_view key, std::u16string_view value);
  /// UTF-8 in; malformed sequences become U+FFFD.
  void setText(std::string_view key, std::string_view utf8);
  void setText(std::string_view key, const char* utf8) { setText(key, std::string_view(utf8)); }
  /// The stored text; `fallback` when the key is absent or holds an integer.
  std::u16string getText(std::string_view key, std::u16string_view fallback = {}) const;
  /// The same as UTF-8; lone surrogates read as U+FFFD.
  std::string getTextUtf8(std::string_view key, std::string_view fallback = {}) const;

  void deleteKey(std::string_view key);
  void deleteAll();

  /// Writes the store when it has unsaved changes: first the generation it
  /// replaces to "preferences.dat.previous", then the new one. False when a write
  /// fails (the files on disk stay whole; the error is logged once, not at every
  /// retry) or when saving is off (memory only, read-only, or a file in the way).
  bool save();
  bool hasUnsavedChanges() const { return dirty_; }
  /// Whether save() can write to disk at all; scripted runs that must keep
  /// their results check this first.
  bool canSave() const { return !path_.empty() && blockedReason_.empty(); }
  /// Why saving is off; empty when canSave().
  std::string saveBlockedReason() const;
  /// Empty for a memory-only store.
  const std::filesystem::path& filePath() const { return path_; }

  /// The file's bytes for the given entries (exposed for tests and tools).
  using Value = std::variant<std::int32_t, std::u16string>;
  using Entries = std::map<std::string, Value, std::less<>>;
  static std::string encode(const Entries& entries);
  /// False with a reason when the bytes are not a whole store file.
  static bool decode(std::string_view bytes, Entries& entries, std::string& reason);

private:
  static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
  void load(bool mayMoveAside);
  bool loadPrevious(bool mayMoveAside, const std::string& newestProblem);
  bool write(const std::filesystem::path& path, const std::string& bytes);
  void set(std::string_view key, Value value);

  std::filesystem::path path_, previousPath_;
  Entries entries_;
  std::string lastGood_;        // the bytes of the newest generation on disk, as last read or written
  bool previousWritten_ = false; // "preferences.dat.previous" holds lastGood_ already
  bool dirty_ = false;
  std::string blockedReason_; // why saving is off for a store that has a file
  std::string lastSaveError_; // logged already; the same failure again stays quiet
};

} // namespace engine
