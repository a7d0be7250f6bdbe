#pragma once
// A world with the services every scene may use, memory only (no data folder,
// null renderer): what the program gives a headless run, minus the disk.
#include "engine/Services.h"
#include "engine/core/World.h"

namespace testing_support {

class TestWorld : public engine::World {
public:
  explicit TestWorld(const engine::ServiceOptions& options = {}) { engine::addEngineServices(*this, options); }
};

} // namespace testing_support
