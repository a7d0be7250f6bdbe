/*
 * Joins the controls of the settings screen to the presenter's getters and setters. start first
 * subscribes the setters to the controls' events, then shows the version and loads the stored
 * values into the controls. From then on a change runs from a control's event through the
 * presenter into GameSettings. Without a presenter the screen stays unbound and unloaded.
 */
#include "ui/SettingsView.h"

#include "ui/SettingsCycleButton.h"
#include "ui/SettingsPresenter.h"
#include "ui/SettingsSlider.h"
#include "ui/SettingsToggleButton.h"

#include "engine/ui/Text.h"

namespace velora {
namespace {

// Runs fn only if the handle resolves, so a screen may leave out a control without breaking the
// rest. fn runs before On returns, which is why the callers' lambdas can capture locals by
// reference.
template <class Control, class Fn>
void On(const engine::Handle<Control>& control, Fn fn) {
  if (Control* c = control.get()) fn(*c);
}

} // namespace

void SettingsView::start() {
  SettingsPresenter* p = presenter.get();
  if (!p) return;
  Bind(*p);
  if (engine::ui::Text* v = version.get()) v->setText("Version: " + p->GetVersion());
  Load(*p);
}

void SettingsView::Bind(SettingsPresenter& p) {
  // The subscriptions outlive this call, so they hold a handle and not the reference p; a change
  // that comes after the presenter is gone is dropped.
  engine::Handle<SettingsPresenter> h(p);
  // Wraps a setter as an event callback. The inner lambda copies h and fn, and its auto parameter
  // lets one wrapper serve float, int and bool events.
  auto with = [h](auto fn) {
    return [h, fn](auto value) {
      if (SettingsPresenter* q = h.get()) (q->*fn)(value);
    };
  };
  On(musicVolume, [&](SettingsSlider& c) { c.onChangeFloat.subscribe(*this, with(&SettingsPresenter::SetMusicVolume)); });
  On(effectsVolume, [&](SettingsSlider& c) { c.onChangeFloat.subscribe(*this, with(&SettingsPresenter::SetEffectsVolume)); });
  On(invertedControls, [&](SettingsToggleButton& c) { c.onChange.subscribe(*this, with(&SettingsPresenter::SetInvertedControls)); });
  On(steeringFeedback, [&](SettingsToggleButton& c) { c.onChange.subscribe(*this, with(&SettingsPresenter::SetSteeringFeedback)); });
  On(cameraPosition, [&](SettingsCycleButton& c) { c.onChangeIndex.subscribe(*this, with(&SettingsPresenter::SetCameraModeIndex)); });
  On(cameraMovementMode,
     [&](SettingsCycleButton& c) { c.onChangeIndex.subscribe(*this, with(&SettingsPresenter::SetCameraMovementModeIndex)); });
  On(controlMode, [&](SettingsCycleButton& c) { c.onChangeIndex.subscribe(*this, with(&SettingsPresenter::SetControlModeIndex)); });
  On(minimalistGameUI, [&](SettingsToggleButton& c) { c.onChange.subscribe(*this, with(&SettingsPresenter::SetMinimalistGameUI)); });
  On(postProcessingQuality,
     [&](SettingsCycleButton& c) { c.onChangeIndex.subscribe(*this, with(&SettingsPresenter::SetPostProcessingQualityIndex)); });
  On(shadowsOn, [&](SettingsToggleButton& c) { c.onChange.subscribe(*this, with(&SettingsPresenter::SetShadowsOn)); });
  On(ghostsOn, [&](SettingsToggleButton& c) { c.onChange.subscribe(*this, with(&SettingsPresenter::SetGhostsOn)); });
  // Takes the whole-number event because the setting is an int; a float would be cut toward zero
  // without WholeValue's tolerance.
  On(steeringSensitivity,
     [&](SettingsSlider& c) { c.onChangeInt.subscribe(*this, with(&SettingsPresenter::SetSteeringSensitivity)); });
  // Index 0 stores automatic and i stores kRenderScales[i - 1], so the button's choices must come
  // in that order.
  On(renderScale, [&](SettingsCycleButton& c) { c.onChangeIndex.subscribe(*this, with(&SettingsPresenter::SetRenderScaleIndex)); });
}

// Sliders and toggles take these values without raising their events, so loading them does not run
// the setters subscribed in Bind.
void SettingsView::Load(SettingsPresenter& p) {
  On(musicVolume, [&](SettingsSlider& c) { c.SetValue(p.GetMusicVolume()); });
  On(effectsVolume, [&](SettingsSlider& c) { c.SetValue(p.GetEffectsVolume()); });
  On(steeringSensitivity, [&](SettingsSlider& c) { c.SetValue(static_cast<float>(p.GetSteeringSensitivity())); });
  On(invertedControls, [&](SettingsToggleButton& c) { c.setOn(p.GetInvertedControls()); });
  On(steeringFeedback, [&](SettingsToggleButton& c) { c.setOn(p.GetSteeringFeedback()); });
  On(minimalistGameUI, [&](SettingsToggleButton& c) { c.setOn(p.GetMinimalistGameUI()); });
  On(shadowsOn, [&](SettingsToggleButton& c) { c.setOn(p.GetShadowsOn()); });
  On(ghostsOn, [&](SettingsToggleButton& c) { c.setOn(p.GetGhostsOn()); });
  On(cameraPosition, [&](SettingsCycleButton& c) { c.SetValue(p.GetCameraModeIndex()); });
  On(cameraMovementMode, [&](SettingsCycleButton& c) { c.SetValue(p.GetCameraMovementModeIndex()); });
  On(controlMode, [&](SettingsCycleButton& c) { c.SetValue(p.GetControlModeIndex()); });
  On(postProcessingQuality, [&](SettingsCycleButton& c) { c.SetValue(p.GetPostProcessingQualityIndex()); });
  On(renderScale, [&](SettingsCycleButton& c) { c.SetValue(p.GetRenderScaleIndex()); });
}

} // namespace velora
