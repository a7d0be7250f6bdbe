#pragma once
// What every car sound reads off its car.
#include "car/ICarController.h"

namespace engine {
class World;
}

namespace velora {

/// The car's top speed: its drivetrain speed times the run's top-speed factor; 0 without a record.
float CarTopSpeed(const ICarController& car);
/// The player's effects volume times the sound manager's muffling: what every car sound is scaled by.
float CarSoundVolume(engine::World& world);

} // namespace velora
