#pragma once
// The services a world offers every scene, made once, on purpose, at start-up:
// the data folder, the preferences store, the device id, the screen, physics,
// rendering (with the null back end until a window gives it a real one) and
// the interface.
#include <filesystem>

namespace engine {

class World;

struct ServiceOptions {
  /// Where saves live; empty keeps nothing across runs (memory-only preferences).
  std::filesystem::path dataFolder;
};

void addEngineServices(World& world, const ServiceOptions& options = {});

} // namespace engine
