/*
 * Builds a thirty-two-bar drum and bass loop and returns it as a Song. Strings, bells and hat open
 * it, kick, snare and bass drop in at bar 4, and the ride arrives at bar 16. The bass has its own
 * bus so that it can duck on the kick without the drums or bells sharing its settings.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song tokyo() {
  // Drum and bass at 172 BPM, 32 bars in F minor: Fm9 - Dbmaj7 - Bbm7 - C7, two bars each.
  Song song(172.0f, 32);
  BusEffects kit;
  kit.reverb = 0.1f;
  kit.drive = 0.6f;
  kit.drivePeak = 0.605f;
  BusEffects air;
  air.reverb = 0.45f;
  air.room.room = 0.88f;
  air.delay = 0.2f;
  air.delaySteps = 3.0f;
  BusEffects reeseFx;
  reeseFx.duck = 0.3f;
  const int drums = song.addBus("drums", kit), high = song.addBus("air", air), low = song.addBus("reese", reeseFx);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.85f);
  const int snare = song.addTrack(drums, "snare", instruments::snare, 0.65f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.2f, 0.3f);
  const int ride = song.addTrack(drums, "ride", voices::cymbal, 0.1f, -0.3f);
  const int bell = song.addTrack(high, "bells", voices::bell, 0.22f, 0.25f);
  const int pad = song.addTrack(high, "strings", voices::strings, 0.15f, -0.2f);
  const int bass = song.addTrack(low, "reese", voices::reese, 0.6f);
  song.duckOn(kick);

  // Each chord lasts 32 steps, two bars, so one pass takes eight bars and the song holds four. The
  // bass therefore enters at bar 4 on the third chord.
  const Progression p{{chord(53, "min9"), chord(49, "maj7"), chord(46, "min7"), chord(48, "7")}, 32};
  // A two-bar pattern, like the snare's and the bass's; starting on an even bar keeps it in line
  // with the chord changes.
  song.hits(kick, "X.........x.....X.........x..x..", 4, 32, 0.9f, 33.0f);
  song.hits(snare, "....X..o....X.o.....X..o....X..x", 4, 32, 0.65f);
  song.hits(hat, "x.xxx.x.x.xxx.xX", 0, 32, 0.55f);
  song.hits(ride, "x...x...x...x...", 16, 32, 0.5f);
  song.chords(pad, p, 60, 0, 32, 0.45f);
  song.arpeggio(bell, p, "0...2...4..3..1.", 65, 0, 32, 0.55f, 2.0f);
  song.bassLine(bass, p, "R-----.r..R---5-R-------..o---7-", 29, 4, 32);
  song.setIntroBars(8);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.902f);
  return song;
}

} // namespace content::synth::tracks
