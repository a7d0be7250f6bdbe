/*
 * Builds a slow, hazy sixteen-bar loop and returns it as a Song. Both buses are low-passed, the
 * keys lower than the drums, which dulls the whole mix. The piano plays alone for two bars; kick,
 * snare and bass follow at bar 2, strings and hat at bar 4, and the lead at bar 8.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song vaporwave() {
  // 84 BPM, 16 bars in B flat: Ebmaj9 - Dm7 - Cm9 - F7, soft and smeared, as if slowed down.
  Song song(84.0f, 16);
  song.setSwing(0.12f);
  BusEffects haze;
  haze.reverb = 0.5f;
  haze.room.room = 0.92f;
  haze.room.damping = 0.7f;
  haze.lowpassHz = 5000.0f;
  haze.delay = 0.18f;
  haze.delaySteps = 6.0f;
  BusEffects kit;
  kit.reverb = 0.2f;
  kit.lowpassHz = 7000.0f;
  const int keys = song.addBus("keys", haze), drums = song.addBus("drums", kit);

  const int piano = song.addTrack(keys, "piano", voices::electricPiano, 0.45f);
  const int strings = song.addTrack(keys, "strings", voices::strings, 0.18f);
  const int sax = song.addTrack(keys, "lead", voices::lead, 0.2f, 0.2f);
  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.75f);
  const int snare = song.addTrack(drums, "snare", voices::gatedSnare, 0.4f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.14f, 0.3f);
  const int bass = song.addTrack(drums, "bass", voices::slapBass, 0.5f);

  const Progression p{{chord(51, "maj9"), chord(50, "min7"), chord(48, "min9"), chord(53, "7")}, 16};
  // The stabs start on steps 0, 6 and 12, so the gaps are 6, 6 and 4 steps and the rhythm pulls
  // against the beat.
  song.stabs(piano, p, "x-----x-----x---", 58, 0, 16, 0.6f);
  song.chords(strings, p, 63, 4, 16, 0.45f);
  song.hits(kick, "x......x..x.....", 2, 16, 0.85f, 33.0f);
  song.hits(snare, "....x.......x...", 2, 16, 0.7f);
  song.hits(hat, "x.x.x.x.x.x.x.x.", 4, 16, 0.5f);
  song.bassLine(bass, p, "R..r..O.R.3.5..7", 34, 2, 16);
  // The scale is built on 58, the B flat of the key, although the progression opens on 51, E flat.
  song.melody(sax, p, majorScale(58), "x---x-x-....x---x-x-x-......x---", 65, 77, 8, 16, 84, "AB");
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.81f);
  return song;
}

} // namespace content::synth::tracks
