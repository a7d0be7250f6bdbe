#pragma once
// The interface's short sounds, one for each UISound: soft clicks, chimes and
// swishes that sit above the music without startling. Mono, at most
// kInterfaceSoundSeconds, each starting and ending in silence.
#include "audio/UISound.h"
#include "content/audio/SoundBuffer.h"

namespace content::synth {

/// s: the longest an interface sound runs; each clip is this long, silent after its sound.
inline constexpr double kInterfaceSoundSeconds = 1.4;
/// What the sounds are made from, in words; a new version whenever their synthesis changes.
inline constexpr const char* kInterfaceSoundRecipe = "interface sound v1, 1.4 s: ";

SoundBuffer interfaceSound(velora::UISound sound, int sampleRate = SoundBuffer::kDefaultRate);

} // namespace content::synth
