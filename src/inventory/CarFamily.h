#pragma once
// One purchasable car model with its colour variants. Content, shared by
// reference and never freed during play.
#include <string>
#include <vector>

namespace velora {

class CarConfiguration;

struct CarStoreConfiguration {
  /// The tuning record of this colour variant, its swatches included.
  class CarConfiguration* CarConfiguration = nullptr;
};

class CarFamily {
public:
  /// Compared without regard to letter case.
  std::string ApiName;
  /// Coins.
  int Cost = 0;
  /// Uniform scale of the model on the menu's podium.
  float MenuObjectScale = 1.0f;
  float MenuPodiumScale = 1.0f;
  /// The colour variants in menu order; at least one.
  std::vector<CarStoreConfiguration> StoreConfigurations;
  /// The look shown in the menu while the car is not owned.
  class CarConfiguration* BlankedConfiguration = nullptr;
  // The three bars of the menu's stats panel, [0, 1].
  float Acceleration = 0.0f;
  float Handling = 0.0f;
  float TopSpeed = 0.0f;
  /// How fast the car loses grip over a run: the grip-by-time curve is read at the
  /// time in run times this factor.
  float DifficultyScalingEffectMultiplier = 1.0f;
};

} // namespace velora
