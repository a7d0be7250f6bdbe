#pragma once
// Which clip each interface sound plays, and how loud: a configuration asset.
#include "audio/UISound.h"
#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace velora {

struct UISoundInfo {
  UISound uiSound = UISound::carSelectionSwitch;
  engine::AudioClipPtr clip;
  /// [0, ...).
  float volumeScale = 1.0f;
};

class UISoundProfile {
public:
  /// Named in log lines.
  std::string name = "UISoundProfile";
  std::vector<UISoundInfo> sounds;
};

} // namespace velora
