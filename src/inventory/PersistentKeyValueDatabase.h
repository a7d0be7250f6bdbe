#pragma once
// The game system holding a small map of plain values kept in "playerinfo.dat".
#include "app/GameSystem.h"
#include "inventory/DatabaseValue.h"
#include "inventory/SingleObjectDatabase.h"

#include <memory>
#include <optional>
#include <string_view>

namespace velora {

class PersistentKeyValueDatabase : public GameSystem<PersistentKeyValueDatabase> {
public:
  static constexpr const char* filename = "playerinfo.dat";

  /// `fallback` when there is no such key or it holds another type; absent when
  /// the stored entry is absent.
  template <class T>
  std::optional<T> Get(std::string_view key, T fallback) const {
    auto it = data.find(key);
    if (it == data.end()) return fallback;
    if (std::holds_alternative<std::monostate>(it->second)) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }
  void Set(std::string_view key, DatabaseValue value, bool save) {
    data.insert_or_assign(std::string(key), std::move(value));
    if (save) Save();
  }
  bool Save() { return db && db->Save(data); }

  std::unique_ptr<SingleObjectDatabase<KeyValueMap>> db;
  KeyValueMap data;

protected:
  void AwakeSystem() override;
};

} // namespace velora
