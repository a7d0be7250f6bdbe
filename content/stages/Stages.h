#pragma once
// The stage records, in the resources folder "Stages": the nine stages and the tutorial.
#include <string>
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

/// The apiNames of every stage record, in the records' order (the tutorial last).
std::vector<std::string> stageApiNames();

} // namespace content
