#pragma once
// The stage records, in the resources folder "Stages": the nine stages and the tutorial.
#include <vector>

namespace engine {
class World;
}
namespace velora {
class StageConfig;
}

namespace content {

/// Registers the records on the first call; later calls return the same ones.
std::vector<velora::StageConfig*> registerStages(engine::World& world);

} // namespace content
