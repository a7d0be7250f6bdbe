#pragma once
// Plots a car's sideways tyre friction against the slip angle, with bars for
// its three coefficients; it follows the live car's record every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace velora {
class CarConfiguration;
class CarController;
class ImageSlider;
} // namespace velora

namespace velora::VeloraMenuUI {

class UIGraph;

struct CarFrictionDisplaySettings {
  bool _useConfigurationFromCarController = true;
  engine::Handle<velora::CarController> _carController;
  engine::Handle<UIGraph> _graph;
  /// rad, the largest slip angle plotted.
  float _graphDomain = 1.5707964f;
  int _numberOfSamples = 10;
  engine::Handle<ImageSlider> _constantFrictionSlider;
  engine::Handle<ImageSlider> _linearFrictionSlider;
  engine::Handle<ImageSlider> _polynomialFrictionSlider;
};

class CarFrictionDisplay : public engine::WithSettings<engine::Component, CarFrictionDisplaySettings> {
public:
  /// The record shown: the live car's.
  const CarConfiguration* _carConfiguration = nullptr;

  /// The friction curve sampled at n evenly spaced slip angles from 0 to domain (one sample: at 0).
  static void Sample(const CarConfiguration& c, int n, float domain, std::vector<engine::Vec2>& out);

  void update() override;

private:
  std::vector<engine::Vec2> _samples; // reused every frame
};

} // namespace velora::VeloraMenuUI
