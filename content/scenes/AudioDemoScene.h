#pragma once
#include "engine/core/SceneRegistry.h"

namespace content {

/// "audio-demo": plays the synthesis kit's voices one by one, a saw sweep, then a
/// drum-and-bass loop with an engine drone swept in pitch circling the listener.
void registerAudioDemoScene(engine::SceneRegistry& registry);

} // namespace content
