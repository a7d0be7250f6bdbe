#pragma once
// The music of each kind of scene, as clips streamed as they play: a song's intro
// once, then its loop over and over, made as it is heard (nothing is rendered
// ahead, and a silent run makes nothing at all).
#include "audio/SceneClass.h"
#include "content/audio/Song.h"
#include "engine/audio/AudioClip.h"

namespace content::synth {

/// The song of a scene class.
Song songFor(velora::SceneClass sceneClass);
/// A song as a clip: stereo, its loop starting after the intro.
engine::AudioClipPtr songClip(std::string name, Song song);
/// The scene class's song as a clip.
engine::AudioClipPtr musicClip(velora::SceneClass sceneClass);

} // namespace content::synth
