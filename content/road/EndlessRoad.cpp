/*
 * Sets up a generator with what it needs to lay a stage's road: templates to choose from, a
 * container object, the measure of open road ahead, rear barriers and a seed. The caller gets the
 * configured generator back.
 */
#include "content/road/EndlessRoad.h"
#include "content/common/LaunchOptions.h"

#include "content/road/RoadPieces.h"
#include "content/road/StageRoadStyle.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"

#include <cmath>

namespace content {

using namespace engine;

velora::RoadGenerator& buildEndlessRoad(World& world, const StageRoadStyle& style, std::optional<std::uint32_t> seed) {
  GameObject& templates = world.createObject("Road Piece Templates");
  std::vector<velora::VeloraRoadSection*> pieces = BuildRoadPieceTemplates(world, &templates.transform(), style);
  GameObject& container = world.createObject("Road");

  GameObject& generatorObject = world.createObject("RoadGenerator");
  generatorObject.setTag("RoadGenerator");
  auto& generator = generatorObject.addComponent<velora::RoadGenerator>();
  // The choices keep the order of style.pieces, which lets the index found below name the same
  // piece in both lists.
  for (auto* p : pieces) generator._roadSectionChoices.emplace_back(p);
  generator._roadSectionContainer = container;
  // The open road ahead is measured in the stage's first straight.
  for (std::size_t i = 0; i < style.pieces.size(); ++i) {
    const RoadPath& path = style.pieces[i].path;
    if (path.Turns() || path.Length() <= 0.0f) continue;
    generator._openRoadAheadTemplate = static_cast<int>(i);
    // Rounded up to whole pieces: 100 m of open road in 30 m straights takes 4.
    generator._openRoadAheadPieces = static_cast<int>(std::ceil(style.openRoadAhead / path.Length()));
    break;
  }
  for (int behind : style.rearBarrierSectionsBehindCar)
    generator._rearBarriers.push_back({behind, BuildRearBarrier(world, nullptr, style)});

  if (const auto* launch = world.findModule<LaunchOptions>(); !seed && launch && launch->seed)
    seed = static_cast<std::uint32_t>(*launch->seed);
  // Tests whether a seed is present, not its value, so 0 counts as a seed. With none, the
  // generator's own seed settings stay as they are.
  if (seed) {
    generator.useCustomSeed = true;
    generator.seed = static_cast<int>(*seed);
  }
  return generator;
}

velora::RoadGenerator& buildEndlessRoad(World& world) { return buildEndlessRoad(world, defaultStageRoadStyle()); }

} // namespace content
