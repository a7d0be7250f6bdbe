#include "content/road/EndlessRoad.h"
#include "content/common/LaunchOptions.h"

#include "content/road/RoadPieces.h"
#include "content/road/StageRoadStyle.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"

namespace content {

using namespace engine;

velora::RoadGenerator& buildEndlessRoad(World& world, const StageRoadStyle& style, std::optional<std::uint32_t> seed) {
  GameObject& templates = world.createObject("Road Piece Templates");
  std::vector<velora::VeloraRoadSection*> pieces = BuildRoadPieceTemplates(world, &templates.transform(), style);
  GameObject& container = world.createObject("Road");

  GameObject& generatorObject = world.createObject("RoadGenerator");
  generatorObject.setTag("RoadGenerator");
  auto& generator = generatorObject.addComponent<velora::RoadGenerator>();
  for (auto* p : pieces) generator._roadSectionChoices.emplace_back(p);
  generator._roadSectionContainer = container;
  for (int behind : style.rearBarrierSectionsBehindCar)
    generator._rearBarriers.push_back({behind, BuildRearBarrier(world, nullptr, style)});

  if (const auto* launch = world.findModule<LaunchOptions>(); !seed && launch && launch->seed)
    seed = static_cast<std::uint32_t>(*launch->seed);
  if (seed) {
    generator.useCustomSeed = true;
    generator.seed = static_cast<int>(*seed);
  }
  return generator;
}

velora::RoadGenerator& buildEndlessRoad(World& world) { return buildEndlessRoad(world, defaultStageRoadStyle()); }

} // namespace content
