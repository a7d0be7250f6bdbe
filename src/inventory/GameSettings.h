#pragma once
// The player's choices for controls, camera, audio, interface and graphics, as
// plain fields that the game reads every frame. Loaded once from the player record
// at start-up; written back by SaveSettings (the record reaches the disk with its
// next save, and every scene change saves).
#include "app/GameSystem.h"
#include "inventory/CarInputMode.h"

#include <cstdint>

namespace velora {

struct GameSettingsSettings {
  /// Not stored: the template's value at every start.
  bool SpeedLines = true;
};

class GameSettings : public engine::WithSettings<GameSystem<GameSettings>, GameSettingsSettings> {
public:
  /// The render scales the settings offer besides 0 (automatic).
  static constexpr float kRenderScales[] = {0.5f, 0.75f, 1.0f};

  /// [0, 1].
  float EffectsVolume = 1.0f;
  /// [0, 1].
  float MusicVolume = 1.0f;
  bool invertedControls = false;
  bool steeringFeedback = true;
  std::int32_t cameraModeIndex = 0;
  std::int32_t cameraMovementModeIndex = 0;
  std::int32_t steeringSensitivity = 5;
  bool ShowExtraGameUI = true;
  bool ShadowsOn = true;
  /// 0 is no post-processing; each higher index selects its own volume.
  std::int32_t PostProcessingQualityIndex = 1;
  std::int32_t inputModeIndex = 0;
  /// A stage and seed with a kept best run show that run's ghost.
  bool ghostsOn = true;
  /// Share of each side of the window the 3D view is drawn at, [0.5, 1]; 0 lets the
  /// game pick it from the frame rate.
  float RenderScale = 0.0f;
  /// While set, UpdateGraphicsSettings leaves the render scale alone (the command
  /// line fixed it, or a screenshot wants full size).
  bool renderScaleFixedByLaunch = false;

  CarInputMode InputMode() const { return static_cast<CarInputMode>(inputModeIndex); }

  void LoadSettings();
  void SaveSettings();
  /// Quality level 1 (with shadows) when ShadowsOn, else level 0; the render scale.
  void UpdateGraphicsSettings();

protected:
  void AwakeSystem() override { LoadSettings(); }
};

} // namespace velora
