#pragma once
// Loads engine resources by folder and type, once per (folder, type), and keeps
// them for the life of the systems.
#include "app/GameSystem.h"
#include "app/ResourcesBank.h"

#include <string>
#include <string_view>
#include <vector>

namespace velora {

struct ResourceManagerSettings {
  /// Logs each load.
  bool verbose = false;
};

class ResourceManager : public engine::WithSettings<GameSystem<ResourceManager>, ResourceManagerSettings> {
public:
  /// Every T under the folder, loaded on the first call; later calls copy the cache.
  template <class T>
  std::vector<T*> Get(std::string_view path) {
    if (!resourcesBank.Contains<T>(path)) Load<T>(path);
    return resourcesBank.GetResources<T>(path);
  }

  ResourcesBank resourcesBank;

protected:
  void AwakeSystem() override { resourcesBank = ResourcesBank(); }

private:
  template <class T>
  void Load(std::string_view path) {
    std::vector<T*> items = world().resources().loadAll<T>(path);
    resourcesBank.SetResources<T>(path, items);
    if (verbose)
      engine::log::info("Loaded " + std::to_string(items.size()) + " " + SimpleTypeName<T>() + "s from " +
                        std::string(path));
  }
};

} // namespace velora
