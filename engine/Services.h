#pragma once
// The services a world offers every scene, made once, on purpose, at start-up:
// the data folder (with its lock), the preferences store, the device id, the
// screen, physics, rendering, the interface and audio (with the null back ends
// until a window and a sound device give them real ones). It sits above every
// engine folder, the one place that knows them all and builds them in order.
#include <filesystem>

namespace engine {

class World;

struct ServiceOptions {
  /// Where saves live; empty keeps nothing across runs (memory-only preferences).
  std::filesystem::path dataFolder;
  /// Take the folder's lock. A copy that finds it held by another running copy
  /// plays on without writing anything there, with one warning.
  bool lockDataFolder = true;
};

void addEngineServices(World& world, const ServiceOptions& options = {});

} // namespace engine
