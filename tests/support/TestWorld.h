#pragma once
// A world with the services every scene may use, memory only (no data folder,
// null renderer): what the program gives a headless run, minus the disk.
#include "engine/core/World.h"
#include "engine/platform/Services.h"

namespace testing_support {

class TestWorld : public engine::World {
public:
  explicit TestWorld(const engine::ServiceOptions& options = {}) { engine::addEngineServices(*this, options); }
};

} // namespace testing_support
