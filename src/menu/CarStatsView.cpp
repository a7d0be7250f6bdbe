/*
 * Turns a car's figures into bar targets and slides the panel between its two ends. The sliding
 * itself is left to the translation component; here only the flag and the two buttons are
 * switched, at once, so that exactly one button is offered at a time. Missing widgets are skipped.
 */
#include "menu/CarStatsView.h"

#include "car/CarConfiguration.h"
#include "inventory/CarFamily.h"
#include "menu/MenuUISlider.h"
#include "menu/MenuUITranslation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <cmath>

namespace velora::VeloraMenuUI {
namespace {

void Show(const engine::Handle<engine::ui::Button>& b, bool on) {
  if (engine::ui::Button* button = b.get())
    if (button->gameObject().activeSelf() != on) button->gameObject().setActive(on);
}
void Target(const engine::Handle<MenuUISlider>& bar, float value, float full) {
  // A friction of 16 against a full scale of 32 gives 0.5. A scale of 0 or less, or a result that
  // is not finite, gives 0; values above the scale are passed on above 1.
  if (MenuUISlider* s = bar.get()) s->target = full > 0.0f && std::isfinite(value / full) ? value / full : 0.0f;
}

} // namespace

void CarStatsView::awake() {
  if (engine::ui::Button* b = expandButton.get()) b->onClick.subscribe(*this, [this] { Expand(); });
  if (engine::ui::Button* b = hideButton.get()) b->onClick.subscribe(*this, [this] { Hide(); });
  if (MenuUITranslation* t = carStatsTranslation.get()) t->SetMin();
  // Brings the flag and the buttons into line with the minimum position set just before.
  Hide();
}

void CarStatsView::Hide() {
  if (MenuUITranslation* t = carStatsTranslation.get()) t->SmoothSetMin();
  _expanded = false;
  Show(expandButton, true);
  Show(hideButton, false);
}

void CarStatsView::Expand() {
  if (MenuUITranslation* t = carStatsTranslation.get()) t->SmoothSetMax();
  _expanded = true;
  Show(hideButton, true);
  Show(expandButton, false);
}

void CarStatsView::UpdateUI(const CarConfiguration* c, const CarFamily* family) {
  // A null argument leaves its own bars at their earlier targets, so family and configuration can
  // be updated separately.
  if (family) {
    Target(accelerationSlider, family->Acceleration, 1.0f);
    Target(topSpeedSlider, family->TopSpeed, 1.0f);
    Target(handlingSlider, family->Handling, 1.0f);
  }
  if (c) {
    Target(steeringSpeed, c->MaxSteeringSpeed, maxSteeringSpeed);
    Target(constantFriction, c->ConstantFriction, maxConstantFriction);
    Target(linearFriction, c->FrictionWithLinearSlipAngle, maxLinearFriction);
    Target(squaredFriction, c->FrictionWithSlipAngleSquared, maxSquaredFriction);
  }
}

} // namespace velora::VeloraMenuUI
