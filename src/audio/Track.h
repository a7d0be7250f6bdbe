#pragma once
// One music track: its clip and loudness. A clip may be made on demand (a song
// written out when first wanted): `make` gives it.
#include "engine/audio/AudioClip.h"

#include <functional>

namespace velora {

class Track {
public:
  engine::AudioClipPtr clip;
  /// [0, ...).
  float volume = 1.0f;
  std::function<engine::AudioClipPtr()> make;

  /// The clip, made now when it is made on demand.
  engine::AudioClipPtr Clip() const { return clip ? clip : (make ? make() : nullptr); }
};

} // namespace velora
