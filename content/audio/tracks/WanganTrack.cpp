/*
 * Builds a twenty-four-bar eurobeat loop and returns it as a Song. Synths and bass sit on buses
 * that duck on the kick, which plays four to the bar throughout. The arrangement moves in blocks
 * of eight bars, the length of the progression: clap, strings and lead enter at bar 8, and the
 * brass returns at bar 16.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song wangan() {
  // Eurobeat at 156 BPM, 24 bars in F sharp minor: F#m - D - E - C#m, then Bm - D - E - F#m.
  Song song(156.0f, 24);
  BusEffects drumFx;
  drumFx.reverb = 0.06f;
  BusEffects synthFx;
  synthFx.reverb = 0.25f;
  synthFx.duck = 0.4f;
  synthFx.delay = 0.12f;
  BusEffects bassFx;
  bassFx.duck = 0.3f;
  const int drums = song.addBus("drums", drumFx), synths = song.addBus("synths", synthFx),
            low = song.addBus("bass", bassFx);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.9f);
  const int snare = song.addTrack(drums, "snare", instruments::snare, 0.5f);
  const int clap = song.addTrack(drums, "clap", voices::clap, 0.3f, -0.1f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.22f, 0.3f);
  const int crash = song.addTrack(drums, "crash", voices::cymbal, 0.25f, -0.3f);
  const int lead = song.addTrack(synths, "lead", voices::supersaw, 0.35f);
  const int stab = song.addTrack(synths, "brass", voices::brass, 0.22f, 0.2f);
  const int pad = song.addTrack(synths, "strings", voices::strings, 0.12f, -0.2f);
  const int bass = song.addTrack(low, "bass", instruments::bass, 0.6f);
  song.duckOn(kick);

  // Eight one-bar chords give three passes in 24 bars. The last chord equals the first, so F sharp
  // minor sounds for two bars across each repeat.
  const Progression p{{chord(54, "min"), chord(50, "maj"), chord(52, "maj"), chord(49, "min"), chord(47, "min"),
                       chord(50, "maj"), chord(52, "maj"), chord(54, "min")},
                      16};
  song.hits(kick, "x...x...x...x...", 0, 24, 0.95f, 35.0f);
  song.hits(snare, "....x.......x...", 4, 24, 0.7f);
  // Doubles the snare's beats two and four from bar 8 on; change both patterns together to keep
  // them aligned.
  song.hits(clap, "....x.......x...", 8, 24, 0.7f);
  song.hits(hat, "..x...x...x...x.", 0, 24, 0.8f);
  // Strikes at steps 0, 128 and 256, the start of each pass.
  for (int bar = 0; bar < 24; bar += 8) song.note(crash, bar * 16, 60.0f, 12.0f, 0.8f);
  // The octave bass that drives the genre.
  song.bassLine(bass, p, "RORORORORORORORO", 30, 0, 24);
  song.stabs(stab, p, "x..x..x.....x.x.", 58, 4, 8);
  // The brass rests from bar 8 to bar 15, leaving the lead's first eight bars clear of it.
  song.stabs(stab, p, "x..x..x.....x.x.", 58, 16, 24);
  song.chords(pad, p, 61, 8, 24, 0.4f);
  song.melody(lead, p, minorScale(54), "x.x.xx.xx.x.x-x.x.x.xx.xx-x-x-..", 66, 83, 8, 24, 156, "AABA");
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(1.07f);
  return song;
}

} // namespace content::synth::tracks
