/*
 * Gives the settings screen its values from the world's GameSettings and puts its changes back
 * there, holding no copy of its own. That object is fetched anew for each call; where there is
 * none, a read gives a default and a write is dropped. Setters change only the field in memory,
 * while saving and applying the graphics wait for onDestroy.
 */
#include "ui/SettingsPresenter.h"

#include "app/MySceneManager.h"
#include "inventory/GameSettings.h"

#include "engine/platform/AppInfo.h"

#include <cmath>
#include <iterator>

namespace velora {

GameSettings* SettingsPresenter::Settings() const { return GameSettings::Instance(world()); }

// Makes a getter and setter pair for one field. With no GameSettings the getter gives Type{}, so
// 0, 0.0f or false. Neither side checks a range, so callers must pass values the field may hold.
#define VELORA_SETTING(Type, Get, Set, field)                          \
  Type SettingsPresenter::Get() const {                                \
    const GameSettings* s = Settings();                                \
    return s ? static_cast<Type>(s->field) : Type{};                   \
  }                                                                    \
  void SettingsPresenter::Set(Type v) {                                \
    if (GameSettings* s = Settings()) s->field = v;                    \
  }

VELORA_SETTING(float, GetMusicVolume, SetMusicVolume, MusicVolume)
VELORA_SETTING(float, GetEffectsVolume, SetEffectsVolume, EffectsVolume)
VELORA_SETTING(bool, GetInvertedControls, SetInvertedControls, invertedControls)
VELORA_SETTING(bool, GetSteeringFeedback, SetSteeringFeedback, steeringFeedback)
VELORA_SETTING(int, GetCameraModeIndex, SetCameraModeIndex, cameraModeIndex)
VELORA_SETTING(int, GetCameraMovementModeIndex, SetCameraMovementModeIndex, cameraMovementModeIndex)
VELORA_SETTING(int, GetControlModeIndex, SetControlModeIndex, inputModeIndex)
VELORA_SETTING(int, GetSteeringSensitivity, SetSteeringSensitivity, steeringSensitivity)
VELORA_SETTING(int, GetPostProcessingQualityIndex, SetPostProcessingQualityIndex, PostProcessingQualityIndex)
VELORA_SETTING(bool, GetShadowsOn, SetShadowsOn, ShadowsOn)
VELORA_SETTING(bool, GetSpeedLines, SetSpeedLines, SpeedLines)
VELORA_SETTING(bool, GetGhostsOn, SetGhostsOn, ghostsOn)
#undef VELORA_SETTING

bool SettingsPresenter::GetMinimalistGameUI() const {
  const GameSettings* s = Settings();
  // The null test comes before the negation, so a missing GameSettings reads as false and not as
  // minimalist.
  return s && !s->ShowExtraGameUI;
}

void SettingsPresenter::SetMinimalistGameUI(bool on) {
  if (GameSettings* s = Settings()) s->ShowExtraGameUI = !on;
}

int SettingsPresenter::GetRenderScaleIndex() const {
  const GameSettings* s = Settings();
  if (!s || s->RenderScale <= 0.0f) return 0;
  // The nearest offered scale: a stored 0.8 shows as 0.75.
  int best = 1;
  // best is one-based, since 0 is kept for automatic. The strict comparison lets the earlier entry
  // win a tie.
  for (int i = 0; i < static_cast<int>(std::size(GameSettings::kRenderScales)); ++i)
    if (std::abs(GameSettings::kRenderScales[i] - s->RenderScale) <
        std::abs(GameSettings::kRenderScales[best - 1] - s->RenderScale))
      best = i + 1;
  return best;
}

void SettingsPresenter::SetRenderScaleIndex(int i) {
  GameSettings* s = Settings();
  if (!s) return;
  const int n = static_cast<int>(std::size(GameSettings::kRenderScales));
  // The inverse mapping: 2 stores kRenderScales[1], while an index outside 1 to n stores 0.0f,
  // which reads back as 0.
  s->RenderScale = i >= 1 && i <= n ? GameSettings::kRenderScales[i - 1] : 0.0f;
}

std::string SettingsPresenter::GetVersion() const { return std::string(engine::AppInfo::version()); }

void SettingsPresenter::QuitSettings() {
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->UnloadScene();
}

void SettingsPresenter::onDestroy() {
  if (GameSettings* s = Settings()) {
    s->SaveSettings();
    s->UpdateGraphicsSettings();
  }
}

} // namespace velora
