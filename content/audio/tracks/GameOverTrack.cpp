/*
 * Builds a slow eight-bar piece and returns it as a Song. Piano, strings and bell share a roomy
 * bus, while kick, rim and bass sit on a drier one. Piano, strings and bass carry the first two
 * bars alone; the beat and the bell join at bar 2.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song gameOver() {
  // 76 BPM, 8 bars: Am - F - Dm - Esus4/E, slow and roomy.
  Song song(76.0f, 8);
  BusEffects roomy;
  roomy.reverb = 0.55f;
  roomy.room.room = 0.9f;
  roomy.room.damping = 0.6f;
  BusEffects soft;
  soft.reverb = 0.2f;
  const int keys = song.addBus("keys", roomy), beat = song.addBus("beat", soft);

  const int piano = song.addTrack(keys, "piano", voices::electricPiano, 0.42f);
  const int strings = song.addTrack(keys, "strings", voices::strings, 0.2f);
  const int bell = song.addTrack(keys, "bell", voices::bell, 0.18f, -0.25f);
  const int kick = song.addTrack(beat, "kick", instruments::kick, 0.5f);
  const int rim = song.addTrack(beat, "rim", voices::rim, 0.22f, 0.2f);
  const int bass = song.addTrack(beat, "bass", voices::sub808, 0.45f);

  // Four chords of 16 steps last four bars, so the eight-bar song plays them twice.
  const Progression p{{chord(57, "min"), chord(53, "maj7"), chord(50, "min7"), chord(52, "sus4")}, 16};
  song.arpeggio(piano, p, "0..2..1.3..2..1.", 57, 0, 8, 0.55f, 2.0f);
  song.chords(strings, p, 60, 0, 8, 0.5f);
  song.hits(kick, "x.......x.......", 2, 8, 0.7f, 33.0f);
  song.hits(rim, "....x.......x...", 2, 8, 0.6f);
  song.bassLine(bass, p, "R-------R---5---", 33, 0, 8);
  // The bounds 69 and 81 are one and two octaves above the scale's root of 57.
  song.melody(bell, p, minorScale(57), "x.......x...x...x...............", 69, 81, 2, 8, 5, "AB");
  // Matches the bar where kick, rim and bell start; move them together.
  song.setIntroBars(2);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.654f, 0.8f);
  return song;
}

} // namespace content::synth::tracks
