/*
 * Each frame this copies the pointer to the live car's configuration, resamples its friction curve
 * into the graph and sets one bar per coefficient. With the flag off, or with no car or
 * configuration, it returns early and the last drawing stays. Graph and bars are optional and
 * independent of each other.
 */
#include "menu/CarFrictionDisplay.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "menu/UIGraph.h"
#include "ui/ImageSlider.h"

namespace velora::VeloraMenuUI {
namespace {
constexpr float kMaxFriction = 64.0f; // the graph's top
constexpr float kBarMax = 32.0f;
} // namespace

void CarFrictionDisplay::Sample(const CarConfiguration& c, int n, float domain, std::vector<engine::Vec2>& out) {
  out.clear();
  for (int i = 0; i < n; ++i) {
    // One sample has no spacing to divide by: it stands at a slip of 0.
    const float a = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) * domain : 0.0f;
    // A quadratic in the slip angle: coefficients 10, 4 and -2 at a = 1 give 10 + 4 - 2 = 12.
    out.emplace_back(a, c.ConstantFriction + a * c.FrictionWithLinearSlipAngle + a * a * c.FrictionWithSlipAngleSquared);
  }
}

void CarFrictionDisplay::update() {
  if (!_useConfigurationFromCarController) return;
  velora::CarController* car = _carController.get();
  if (!car) return;
  _carConfiguration = car->GetCarConfiguration();
  if (!_carConfiguration) return;
  if (UIGraph* graph = _graph.get()) {
    Sample(*_carConfiguration, _numberOfSamples, _graphDomain, _samples);
    graph->_points.assign(_samples.begin(), _samples.end());
    graph->SetMinBound(engine::Vec2(0.0f, 0.0f));
    // The right edge is fixed and does not follow _graphDomain, so a smaller domain ends the curve
    // before the edge.
    graph->SetMaxBound(engine::Vec2(1.5707964f, kMaxFriction));
    graph->Redraw();
  }
  auto bar = [](const engine::Handle<ImageSlider>& h, float value) {
    if (ImageSlider* s = h.get()) {
      s->SetMaxValue(kBarMax);
      s->SetValue(value);
    }
  };
  bar(_constantFrictionSlider, _carConfiguration->ConstantFriction);
  bar(_linearFrictionSlider, _carConfiguration->FrictionWithLinearSlipAngle);
  bar(_polynomialFrictionSlider, _carConfiguration->FrictionWithSlipAngleSquared);
}

} // namespace velora::VeloraMenuUI
