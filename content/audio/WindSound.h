#pragma once
// The rush of air round a fast car. Played at pitch 1 at the car's highest wind
// speed and slower (darker) below it, never faster.
#include "content/audio/SoundBuffer.h"

namespace content::synth {

inline constexpr double kWindLoopSeconds = 6.0;
/// What the loop is made from, in words; a new version whenever its synthesis changes.
inline constexpr const char* kWindRushRecipe = "wind rush v1, 6 s";

/// Buffeting air with slow gusts; 6 s, mono, looping.
SoundBuffer windRush(int sampleRate = SoundBuffer::kDefaultRate);

} // namespace content::synth
