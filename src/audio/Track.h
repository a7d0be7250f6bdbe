#pragma once
// One music track: its clip and loudness. A clip may be made on demand (music
// rendered when first needed): `make` gives it, and `prepare` may start making it
// ahead of time so it is ready when asked for.
#include "engine/audio/AudioClip.h"

#include <functional>

namespace velora {

class Track {
public:
  engine::AudioClipPtr clip;
  /// [0, ...).
  float volume = 1.0f;
  std::function<engine::AudioClipPtr()> make;
  std::function<void()> prepare;

  /// The clip, made now when it is made on demand.
  engine::AudioClipPtr Clip() const { return clip ? clip : (make ? make() : nullptr); }
  /// Lets a clip made on demand start being made.
  void Prepare() const {
    if (!clip && prepare) prepare();
  }
};

} // namespace velora
