#pragma once
// The music of each kind of scene, rendered when it is first asked for (a track
// takes a few hundred milliseconds), then kept.
#include "audio/SceneClass.h"
#include "content/audio/SoundBuffer.h"

#include <array>

namespace content::synth {

/// The track of a scene class, stereo, looping.
SoundBuffer renderTrack(velora::SceneClass sceneClass);

class MusicLibrary {
public:
  /// The clip, rendered on first use.
  const engine::AudioClipPtr& clip(velora::SceneClass sceneClass);
  /// Seconds spent rendering so far.
  double renderSeconds() const { return renderSeconds_; }

private:
  std::array<engine::AudioClipPtr, velora::kAllSceneClasses.size()> clips_;
  double renderSeconds_ = 0.0;
};

} // namespace content::synth
