#pragma once
// The endless road of a stage: its piece templates, the generator laying them ahead
// of the object tagged "Car" and removing them behind it, and its rear barriers. The
// seed is the one given, else the launch options' when they have one.
#include <cstdint>
#include <optional>

namespace engine {
class World;
}
namespace velora {
class RoadGenerator;
}

namespace content {

struct StageRoadStyle;

velora::RoadGenerator& buildEndlessRoad(engine::World& world, const StageRoadStyle& style,
                                       std::optional<std::uint32_t> seed = std::nullopt);
/// The default stage's road.
velora::RoadGenerator& buildEndlessRoad(engine::World& world);

} // namespace content
