#pragma once
// Sets the follower's position offset from the camera-position setting: normal
// (0), far (1) or chase (2).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>

namespace velora {

class CameraCarFollower;
class GameSettings;

struct CameraTargetPositionModifierSettings {
  struct CameraMovementSetting {
    /// m, in the follower's parent frame.
    engine::Vec3 standardPositionOffset{0.0f, 4.0f, -15.0f};
  };

  CameraMovementSetting chaseCameraSetting;
  CameraMovementSetting normalCameraSetting;
  CameraMovementSetting farCameraSetting;
};

class CameraTargetPositionModifier
    : public engine::WithSettings<engine::Component, CameraTargetPositionModifierSettings> {
public:
  /// The follower on the same object, found before the first frame.
  engine::Handle<CameraCarFollower> smoothFollow;

  /// In index order: normal, far, chase.
  std::array<const CameraMovementSetting*, 3> Settings() const {
    return {&normalCameraSetting, &farCameraSetting, &chaseCameraSetting};
  }
  /// The setting for a camera-mode index; an index outside the list gives the normal one.
  const CameraMovementSetting& SettingFor(int cameraModeIndex) const;

  void start() override;
  void update() override;

private:
  engine::Handle<GameSettings> _settings;
  int _reportedIndex = -1; // the bad index last reported, so it is said once
};

} // namespace velora
