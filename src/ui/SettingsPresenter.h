#pragma once
// Reads and writes the GameSettings system's fields for the settings screen.
// Changes take effect in memory at once; when the screen's scene goes, the
// settings are written into the record and the graphics settings applied.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace velora {

class GameSettings;

class SettingsPresenter : public engine::Component {
public:
  float GetMusicVolume() const;
  void SetMusicVolume(float v);
  float GetEffectsVolume() const;
  void SetEffectsVolume(float v);
  bool GetInvertedControls() const;
  void SetInvertedControls(bool on);
  bool GetSteeringFeedback() const;
  void SetSteeringFeedback(bool on);
  int GetCameraModeIndex() const;
  void SetCameraModeIndex(int i);
  int GetCameraMovementModeIndex() const;
  void SetCameraMovementModeIndex(int i);
  int GetControlModeIndex() const;
  void SetControlModeIndex(int i);
  int GetSteeringSensitivity() const;
  void SetSteeringSensitivity(int s);
  /// Minimalist on is the extra interface off.
  bool GetMinimalistGameUI() const;
  void SetMinimalistGameUI(bool on);
  int GetPostProcessingQualityIndex() const;
  void SetPostProcessingQualityIndex(int i);
  bool GetShadowsOn() const;
  void SetShadowsOn(bool on);
  bool GetSpeedLines() const;
  void SetSpeedLines(bool on);
  bool GetGhostsOn() const;
  void SetGhostsOn(bool on);
  /// 0: automatic, else one of GameSettings::kRenderScales.
  int GetRenderScaleIndex() const;
  void SetRenderScaleIndex(int i);

  std::string GetVersion() const;
  void QuitSettings();

  void onDestroy() override;

private:
  GameSettings* Settings() const;
};

} // namespace velora
