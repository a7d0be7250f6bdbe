/*
 * The view keeps no reference to a car: the caller hands the records to UpdateUI whenever the
 * shown car changes, and they are read only during that call. Expanding and collapsing is separate
 * from the figures, so the bars can be updated while the panel is hidden.
 */
#pragma once
// The collapsible stats panel: the family's three ratings and four tuning values
// as bars, each against its full scale.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}
namespace velora {
class CarConfiguration;
class CarFamily;
} // namespace velora

namespace velora::VeloraMenuUI {

class MenuUISlider;
class MenuUITranslation;

struct CarStatsViewSettings {
  engine::Handle<MenuUITranslation> carStatsTranslation;
  engine::Handle<engine::ui::Button> expandButton;
  engine::Handle<engine::ui::Button> hideButton;
  engine::Handle<MenuUISlider> accelerationSlider;
  engine::Handle<MenuUISlider> topSpeedSlider;
  engine::Handle<MenuUISlider> handlingSlider;
  engine::Handle<MenuUISlider> steeringSpeed;
  engine::Handle<MenuUISlider> constantFriction;
  engine::Handle<MenuUISlider> linearFriction;
  engine::Handle<MenuUISlider> squaredFriction;
  // Full scales of the four tuning bars, in the units of the configuration: a steering speed of 2
  // against 4 fills half. The family's ratings have no scale here because they are measured
  // against 1.
  float maxSteeringSpeed = 4.0f;
  float maxConstantFriction = 32.0f;
  float maxLinearFriction = 64.0f;
  float maxSquaredFriction = 32.0f;
};

class CarStatsView : public engine::WithSettings<engine::Component, CarStatsViewSettings> {
public:

  void UpdateUI(const CarConfiguration* configuration, const CarFamily* family);
  void Expand();
  void Hide();
  bool Expanded() const { return _expanded; }

  void awake() override;

private:
  // Changes as soon as Expand or Hide is called, not when the slide ends.
  bool _expanded = false;
};

} // namespace velora::VeloraMenuUI
