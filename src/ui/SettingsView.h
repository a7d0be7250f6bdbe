#pragma once
// The settings screen's controls, bound to the presenter when the screen starts
// and loaded from it: one control per setting, and the game's version.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace velora {

class SettingsCycleButton;
class SettingsPresenter;
class SettingsSlider;
class SettingsToggleButton;

struct SettingsViewSettings {
  engine::Handle<SettingsPresenter> presenter;
  engine::Handle<engine::ui::Text> version;
  engine::Handle<SettingsSlider> musicVolume;
  engine::Handle<SettingsSlider> effectsVolume;
  engine::Handle<SettingsToggleButton> invertedControls;
  engine::Handle<SettingsToggleButton> steeringFeedback;
  engine::Handle<SettingsCycleButton> cameraPosition;
  engine::Handle<SettingsCycleButton> cameraMovementMode;
  engine::Handle<SettingsCycleButton> controlMode;
  engine::Handle<SettingsSlider> steeringSensitivity;
  engine::Handle<SettingsToggleButton> minimalistGameUI;
  engine::Handle<SettingsCycleButton> postProcessingQuality;
  engine::Handle<SettingsToggleButton> shadowsOn;
  /// The ghost of the kept best run on its stage and seed.
  engine::Handle<SettingsToggleButton> ghostsOn;
  /// Not one of the stored settings of old: the 3D view's scale, "Auto" or fixed.
  engine::Handle<SettingsCycleButton> renderScale;
};

class SettingsView : public engine::WithSettings<engine::Component, SettingsViewSettings> {
public:
  void start() override;

private:
  void Bind(SettingsPresenter& p);
  void Load(SettingsPresenter& p);
};

} // namespace velora
