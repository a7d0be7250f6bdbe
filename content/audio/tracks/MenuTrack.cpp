/*
 * Builds a sixteen-bar menu loop and returns it as a Song. Shaker and piano open alone, kick and
 * bass join at bar 2, clap, hat and strings at bar 4, and the bell at bar 8. The keys and bass
 * buses set duck amounts and the kick is their trigger, so its pattern also shapes how they swell.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song menu() {
  // 112 BPM, 16 bars: Abmaj7 - Gm7 - Fm7 - Bb7 in E flat, a bar each.
  Song song(112.0f, 16);
  song.setSwing(0.08f);
  BusEffects drumFx;
  drumFx.reverb = 0.08f;
  BusEffects keysFx;
  keysFx.reverb = 0.3f;
  keysFx.duck = 0.35f;
  keysFx.delay = 0.15f;
  BusEffects bassFx;
  bassFx.duck = 0.25f;
  const int drums = song.addBus("drums", drumFx), keys = song.addBus("keys", keysFx), low = song.addBus("bass", bassFx);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.8f);
  const int clap = song.addTrack(drums, "clap", voices::clap, 0.35f, 0.1f);
  const int shaker = song.addTrack(drums, "shaker", voices::shaker, 0.18f, -0.3f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.2f, 0.3f);
  const int piano = song.addTrack(keys, "piano", voices::electricPiano, 0.4f);
  const int pad = song.addTrack(keys, "strings", voices::strings, 0.16f);
  const int bell = song.addTrack(keys, "bell", voices::bell, 0.22f, 0.2f);
  const int bass = song.addTrack(low, "bass", voices::pickedBass, 0.7f);
  song.duckOn(kick);

  const Progression p{{chord(56, "maj7"), chord(55, "min7"), chord(53, "min7"), chord(58, "7")}, 16};
  // Three calls share out the kick without overlap: four to the bar in bars 2 to 11 and 14 to 15,
  // and a single hit per bar in 12 and 13. End bars are exclusive, so moving one bound means
  // moving its neighbour.
  song.hits(kick, "x...x...x...x...", 2, 12, 0.9f, 33.0f);
  song.hits(kick, "x...x...x...x...", 14, 16, 0.9f, 33.0f);
  song.hits(kick, "x...............", 12, 14, 0.8f, 33.0f);
  song.hits(clap, "....x.......x...", 4, 16);
  song.hits(shaker, "xoxoxoxoxoxoxoxo", 0, 16, 0.7f);
  song.hits(hat, "..x...x...x...x.", 4, 16, 0.6f);
  song.stabs(piano, p, "x..x..x...x..x..", 60, 0, 16, 0.6f);
  song.chords(pad, p, 63, 4, 16, 0.5f);
  song.bassLine(bass, p, "R..r..5.R..o.3..", 36, 2, 16);
  // The scale is rooted on 63, the E flat of the key, not on 56, the first chord's root.
  song.melody(bell, p, majorScale(63), "x.....x...x.....x...x...x..x....", 70, 84, 8, 16, 11, "ABAC");
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.7f);
  return song;
}

} // namespace content::synth::tracks
