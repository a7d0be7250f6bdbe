#pragma once
// The cache of loaded resources: one entry per (folder, type), keyed by the folder
// followed by the type's simple name ("Stages" + StageConfig = "StagesStageConfig").
#include "Utils/TypeName.h"
#include "engine/core/Log.h"

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace velora {

struct ResourceContainer {
  std::type_index storedAs = typeid(void);
  std::vector<void*> items;
};

class ResourcesBank {
public:
  template <class T>
  static std::string GetDictName(std::string_view path) {
    return std::string(path) + SimpleTypeName<T>();
  }
  template <class T>
  bool Contains(std::string_view path) const {
    return loadedResources.find(GetDictName<T>(path)) != loadedResources.end();
  }
  /// A new array of the stored items; empty when there is no entry.
  template <class T>
  std::vector<T*> GetResources(std::string_view path) const {
    std::vector<T*> out;
    auto it = loadedResources.find(GetDictName<T>(path));
    if (it == loadedResources.end()) return out;
    if (it->second.storedAs != std::type_index(typeid(T))) {
      // Two types of one simple name share the key; never hand out the other's items.
      engine::log::error("ResourcesBank: " + it->first + " holds items of another type than " + DemangledName(typeid(T)));
      return out;
    }
    out.reserve(it->second.items.size());
    for (void* p : it->second.items) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <class T>
  void SetResources(std::string_view path, const std::vector<T*>& items) {
    ResourceContainer c{std::type_index(typeid(T)), {}};
    c.items.assign(items.begin(), items.end());
    loadedResources.insert_or_assign(GetDictName<T>(path), std::move(c));
  }

  std::map<std::string, ResourceContainer, std::less<>> loadedResources;
};

} // namespace velora
