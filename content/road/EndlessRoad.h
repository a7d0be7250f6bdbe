#pragma once
// The endless road of the stage scenes: piece templates, the generator laying
// them ahead of the object tagged "Car" and removing them behind it, and the rear
// barrier. The seed comes from the launch options when one was given.
namespace engine {
class World;
}
namespace velora {
class RoadGenerator;
}

namespace content {

velora::RoadGenerator& buildEndlessRoad(engine::World& world);

} // namespace content
