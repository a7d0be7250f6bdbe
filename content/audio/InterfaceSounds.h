#pragma once
// The interface's short sounds, one for each UISound: soft clicks, chimes and
// swishes that sit above the music without startling. Mono, under 1.5 s, each
// starting and ending in silence.
#include "audio/UISound.h"
#include "content/audio/SoundBuffer.h"

namespace content::synth {

SoundBuffer interfaceSound(velora::UISound sound, int sampleRate = SoundBuffer::kDefaultRate);

} // namespace content::synth
