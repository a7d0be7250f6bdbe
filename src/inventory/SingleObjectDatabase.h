#pragma once
// One object of type T in one file of the data folder. The file carries a magic
// header and a checksum and is always replaced atomically; foreign or damaged
// content is moved aside, never overwritten, and the database starts empty.
#include "inventory/DatabaseValue.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <filesystem>
#include <string>

namespace velora {

template <class T>
class SingleObjectDatabase {
public:
  /// An empty folder keeps nothing on disk; a folder this copy of the game may
  /// not write (another copy owns it) is only read.
  SingleObjectDatabase(std::filesystem::path folder, std::string localFilename, bool writable = true)
      : _folder(std::move(folder)), localFilename(std::move(localFilename)), _writable(writable),
        _saveBlocked(!writable) {}

  std::filesystem::path Filename() const { return _folder.empty() ? std::filesystem::path() : _folder / localFilename; }

  /// The stored object; a new T when there is none or it cannot be read.
  T Load() {
    const std::filesystem::path file = Filename();
    if (file.empty()) return T{};
    T data{};
    engine::StoredFile stored = engine::readStoredFile(
        file, kMaxFileBytes,
        [&data](std::string_view bytes, std::string& reason) {
          std::string_view payload;
          data = T{};
          return UnwrapDatabaseFile(bytes, payload, reason) && ObjectCodec<T>::Decode(payload, data, reason);
        },
        _writable);
    if (stored.accepted) return data;
    if (!stored.problem.empty()) engine::log::warning("Could not deserialize data, resetting database.");
    if (!stored.aside.empty())
      engine::log::info("SingleObjectDatabase: " + file.string() + " (" + stored.problem + ") was kept at " +
                        stored.aside.string());
    if (!stored.keptReason.empty()) {
      // Damaged content that could not be moved aside, or another copy's folder: never overwrite it.
      engine::log::error("SingleObjectDatabase: " + file.string() + " is left as it is (" + stored.keptReason +
                         "); it is not written this run");
      _saveBlocked = true;
      return T{};
    }
    RefreshFile();
    return T{};
  }

  /// False, with an error logged, when the file cannot be written.
  bool Save(const T& data) {
    const std::filesystem::path file = Filename();
    if (file.empty() || _saveBlocked) return false;
    std::string error;
    if (engine::writeFileAtomically(file, WrapDatabaseFile(ObjectCodec<T>::Encode(data)), error)) return true;
    engine::log::error("SingleObjectDatabase: could not write " + file.string() + ": " + error);
    return false;
  }

  /// The file anew, holding an empty T.
  bool RefreshFile() { return Save(T{}); }

private:
  std::filesystem::path _folder;

public:
  const std::string localFilename;

private:
  static constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;
  bool _writable = true;
  bool _saveBlocked = false;
};

} // namespace velora
