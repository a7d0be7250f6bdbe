#pragma once
// What the car sounds like when it hits things: a crash into a wall (a heavy
// thump, crumpling metal, a scatter of debris) and the light knock of a prop it
// sends flying (a cone, a post, a crate). Mono, each starting at once (a hit has
// no attack to wait for) and dying away to silence.
#include "content/audio/SoundBuffer.h"

namespace content::synth {

inline constexpr double kCrashImpactSeconds = 1.2;
inline constexpr double kPropKnockSeconds = 0.35;
/// What each is made from, in words; a new version whenever its synthesis changes.
inline constexpr const char* kCrashImpactRecipe = "crash impact v1, 1.2 s";
inline constexpr const char* kPropKnockRecipe = "prop knock v1, 0.35 s";

SoundBuffer crashImpact(int sampleRate = SoundBuffer::kDefaultRate);
SoundBuffer propKnock(int sampleRate = SoundBuffer::kDefaultRate);

} // namespace content::synth
