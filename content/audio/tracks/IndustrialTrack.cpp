/*
 * Builds a sixteen-bar techno loop and returns it as a Song. Drums, metal and acid each have a bus
 * of their own; the last two set a duck amount, with the kick as trigger. Kick, hat and acid line
 * run from bar 0, and clang, clap and pad are stacked on top at bars 2, 4 and 8.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song industrial() {
  // Industrial techno at 128 BPM, 16 bars in C minor: Cm for six bars, Ab, Bb.
  Song song(128.0f, 16);
  BusEffects kit;
  kit.drive = 0.8f;
  kit.drivePeak = 0.504f;
  kit.reverb = 0.1f;
  kit.room.room = 0.6f;
  BusEffects metal;
  metal.delay = 0.25f;
  metal.delaySteps = 3.0f;
  metal.reverb = 0.3f;
  metal.duck = 0.4f;
  BusEffects acidFx;
  acidFx.drive = 0.6f;
  acidFx.drivePeak = 0.199f;
  acidFx.delay = 0.12f;
  acidFx.delaySteps = 2.0f;
  acidFx.duck = 0.3f;
  const int drums = song.addBus("drums", kit), clangs = song.addBus("metal", metal), acid = song.addBus("acid", acidFx);

  const int kick = song.addTrack(drums, "kick", voices::hardKick, 0.7f);
  const int clap = song.addTrack(drums, "clap", voices::clap, 0.35f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.25f, 0.35f);
  const int clang = song.addTrack(clangs, "clang", voices::clang, 0.25f, -0.3f);
  const int pad = song.addTrack(clangs, "pad", instruments::pad, 0.14f, 0.2f);
  const int bass = song.addTrack(acid, "acid", voices::acid, 0.4f);
  song.duckOn(kick);

  // One length of 16 steps serves all chords, so six bars of C minor have to be written as six
  // entries. With the last two chords that makes eight bars, played twice.
  const Progression p{{chord(48, "min"), chord(48, "min"), chord(48, "min"), chord(48, "min"), chord(48, "min"),
                       chord(48, "min"), chord(44, "maj"), chord(46, "maj")},
                      16};
  song.hits(kick, "x...x...x...x...", 0, 16, 0.95f, 33.0f);
  song.hits(clap, "....x.......x...", 4, 16, 0.7f);
  song.hits(hat, "oxoxoxoXoxoxoxox", 0, 16, 0.6f);
  song.hits(clang, "..x....x..x...x.", 2, 16, 0.6f, 74.0f);
  // Overlaps the clang pattern above from bar 8 on: that one strikes steps 2, 7, 10 and 14 at 74,
  // this one steps 6 and 14 at 67.
  song.hits(clang, "......x.......x.", 8, 16, 0.5f, 67.0f);
  song.chords(pad, p, 60, 8, 16, 0.5f);
  // Accents open the filter: the squelch.
  song.bassLine(bass, p, "RrOrr5RrROr7rRor", 36, 0, 16);
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.608f);
  return song;
}

} // namespace content::synth::tracks
