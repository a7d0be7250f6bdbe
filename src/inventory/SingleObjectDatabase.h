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
  /// An empty folder keeps nothing on disk.
  SingleObjectDatabase(std::filesystem::path folder, std::string localFilename)
      : _folder(std::move(folder)), localFilename(std::move(localFilename)) {}

  std::filesystem::path Filename() const { return _folder.empty() ? std::filesystem::path() : _folder / localFilename; }

  /// The stored object; a new T when there is none or it cannot be read.
  T Load() {
    const std::filesystem::path file = Filename();
    if (file.empty()) return T{};
    std::string bytes, error;
    switch (engine::readWholeFile(file, bytes, error)) {
      case engine::FileReadResult::missing:
        RefreshFile();
        return T{};
      case engine::FileReadResult::failed:
        engine::log::error("SingleObjectDatabase: cannot read " + file.string() + " (" + error +
                           "); it is left as it is and not written this run");
        _saveBlocked = true;
        return T{};
      case engine::FileReadResult::ok: break;
    }
    std::string_view payload;
    T data{};
    if (UnwrapDatabaseFile(bytes, payload, error) && ObjectCodec<T>::Decode(payload, data, error)) return data;
    engine::log::warning("Could not deserialize data, resetting database.");
    std::string moveError;
    const std::filesystem::path aside = engine::moveFileAside(file, moveError);
    if (aside.empty()) {
      engine::log::error("SingleObjectDatabase: could not move " + file.string() + " aside (" + moveError +
                         "); it is not written this run");
      _saveBlocked = true;
      return T{};
    }
    engine::log::info("SingleObjectDatabase: " + file.string() + " (" + error + ") was kept at " + aside.string());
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
  bool _saveBlocked = false;
};

} // namespace velora
