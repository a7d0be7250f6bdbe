#include "content/road/EndlessRoad.h"

#include "content/road/RoadPieces.h"
#include "road/RoadGenerator.h"

#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace content {

using namespace engine;

velora::RoadGenerator& buildEndlessRoad(World& world, const char* sceneName) {
  GameObject& templates = world.createObject("Road Piece Templates");
  std::vector<velora::VeloraRoadSection*> pieces = BuildRoadPieceTemplates(world, &templates.transform());
  GameObject& container = world.createObject("Road");
  GameObject& barrier = BuildRearBarrier(world, nullptr);

  GameObject& generatorObject = world.createObject("RoadGenerator");
  generatorObject.setTag("RoadGenerator");
  auto& generator = generatorObject.addComponent<velora::RoadGenerator>();
  for (auto* p : pieces) generator._roadSectionChoices.emplace_back(p);
  generator._roadSectionContainer = container;
  generator._rearBarriers = {{3, barrier}};

  const LaunchOptions& launch = world.module<LaunchOptions>();
  if (launch.has("seed")) {
    const std::string text = launch.get("seed");
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size()) {
      generator.useCustomSeed = true;
      generator.seed = static_cast<int>(static_cast<std::uint32_t>(value));
    } else {
      log::warning(std::string(sceneName) + ": the seed '" + text + "' is not a whole number; the road takes a random one");
    }
  }
  return generator;
}

} // namespace content
