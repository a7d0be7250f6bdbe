#pragma once
// The sounds of the audio demo, made with the synthesis kit: a drum-and-bass loop
// from the step sequencer, an engine-like drone for a pitch sweep, a wind bed, a
// band-limited saw sweeping up five octaves, and single voices.
#include "content/audio/SoundBuffer.h"

#include <string>
#include <vector>

namespace content::synth {

/// Two bars at 174 BPM, stereo, looping.
SoundBuffer drumAndBassLoop();
/// 1 s of harmonics of about 40 Hz, looping; clean up to a source pitch of 2.5.
SoundBuffer engineDrone();
/// 4 s of filtered pink noise with gusts, looping.
SoundBuffer windLoop();
/// A saw from 110 Hz to 3520 Hz over 4 s, then a short fade.
SoundBuffer sawSweep();

struct NamedSound {
  std::string name;
  SoundBuffer sound;
};
/// One of each voice of the kit: drums, bass, pluck, pad chord, blip, whoosh.
std::vector<NamedSound> demoVoices();

} // namespace content::synth
