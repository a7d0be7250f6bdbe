/*
 * Copies the offset chosen by the camera mode into the follower on the same object every frame, so
 * a changed setting takes effect during play. Without game settings, mode 0 is used.
 */
#include "camera/CameraTargetPositionModifier.h"

#include "camera/CameraCarFollower.h"
#include "inventory/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <string>

namespace velora {

// The returned reference points into this component, so it must not outlive it.
const CameraTargetPositionModifier::CameraMovementSetting&
CameraTargetPositionModifier::SettingFor(int cameraModeIndex) const {
  const auto settings = Settings();
  if (cameraModeIndex >= 0 && cameraModeIndex < static_cast<int>(settings.size()))
    return *settings[static_cast<std::size_t>(cameraModeIndex)];
  return normalCameraSetting;
}

void CameraTargetPositionModifier::start() {
  smoothFollow = getComponent<CameraCarFollower>();
  _settings = GameSettings::Instance(world());
}

void CameraTargetPositionModifier::update() {
  if (!smoothFollow) return;
  const int index = _settings ? _settings->cameraModeIndex : 0;
  // The bound 2 has to match the length of the list in Settings(). Only the last bad index is
  // remembered: 5, 5, 7 warns twice.
  if ((index < 0 || index > 2) && index != _reportedIndex) {
    // A stored setting from elsewhere: the settings screen offers only these three.
    engine::log::warning("CameraTargetPositionModifier: no camera position " + std::to_string(index) +
                         "; using the normal one");
    _reportedIndex = index;
  }
  smoothFollow->standardPositionOffset = SettingFor(index).standardPositionOffset;
}

} // namespace velora
