#pragma once
// Content registers assets by folder and type; loading all assets of a type under
// a folder returns them in registration order. The registry owns what it is given.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
  template <class T>
  T& add(std::string folder, std::string name, std::unique_ptr<T> asset) {
    T& ref = *asset;
    entries_.push_back({std::move(folder), std::move(name), std::type_index(typeid(T)),
                        Owned(asset.release(), [](void* p) { delete static_cast<T*>(p); })});
    return ref;
  }
  /// Every asset of type T in the folder (and its subfolders), in registration order.
  template <class T>
  std::vector<T*> loadAll(std::string_view folder) const {
    std::vector<T*> out;
    for (auto& e : entries_)
      if (e.type == std::type_index(typeid(T)) && inFolder(e.folder, folder)) out.push_back(static_cast<T*>(e.asset.get()));
    return out;
  }
  template <class T>
  T* load(std::string_view folder, std::string_view name) const {
    for (auto& e : entries_)
      if (e.type == std::type_index(typeid(T)) && inFolder(e.folder, folder) && e.name == name)
        return static_cast<T*>(e.asset.get());
    return nullptr;
  }
  void clear() { entries_.clear(); }

private:
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  struct Entry {
    std::string folder;
    std::string name;
    std::type_index type;
    Owned asset;
  };
  static bool inFolder(std::string_view assetFolder, std::string_view folder) {
    if (folder.empty()) return true;
    if (assetFolder.size() < folder.size() || assetFolder.compare(0, folder.size(), folder) != 0) return false;
    return assetFolder.size() == folder.size() || assetFolder[folder.size()] == '/';
  }
  std::vector<Entry> entries_;
};

} // namespace engine
