#pragma once
// A world with the services a headless run has (memory only, null renderer).
#include "engine/Services.h"
#include "engine/core/World.h"

namespace bench_support {

class ServicedWorld : public engine::World {
public:
  ServicedWorld() { engine::addEngineServices(*this); }
};

} // namespace bench_support
