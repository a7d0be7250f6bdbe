/*
 * Builds a twenty-four-bar trance loop and returns it as a Song. The synth and bass buses both
 * duck on the kick, which runs throughout. A four-bar progression goes round six times under the
 * arpeggio, pad, bass and supersaw, and parts are added at bars 4 and 8.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song raceway() {
  // Trance at 136 BPM, 24 bars in A minor: Am - F - C - G.
  Song song(136.0f, 24);
  BusEffects kit;
  kit.reverb = 0.08f;
  BusEffects big;
  big.reverb = 0.45f;
  big.room.room = 0.9f;
  big.delay = 0.22f;
  big.delaySteps = 3.0f;
  big.duck = 0.5f;
  BusEffects roll;
  roll.duck = 0.55f;
  const int drums = song.addBus("drums", kit), synths = song.addBus("synths", big), low = song.addBus("bass", roll);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.9f);
  const int clap = song.addTrack(drums, "clap", voices::clap, 0.35f);
  const int hat = song.addTrack(drums, "open hat", instruments::hiHat, 0.2f, 0.3f);
  // Uses the same voice as the open hat; a second track gives it its own level and pattern.
  const int tick = song.addTrack(drums, "tick", instruments::hiHat, 0.1f, -0.3f);
  const int crash = song.addTrack(drums, "crash", voices::cymbal, 0.22f);
  const int arp = song.addTrack(synths, "arp", instruments::pluck, 0.32f, -0.15f);
  const int saw = song.addTrack(synths, "supersaw", voices::supersaw, 0.3f, 0.1f);
  const int pad = song.addTrack(synths, "pad", instruments::pad, 0.16f);
  const int bass = song.addTrack(low, "bass", instruments::bass, 0.55f);
  song.duckOn(kick);

  const Progression p{{chord(57, "min"), chord(53, "maj"), chord(48, "maj"), chord(55, "maj")}, 16};
  song.hits(kick, "x...x...x...x...", 0, 24, 0.95f, 34.0f);
  song.hits(clap, "....x.......x...", 4, 24, 0.7f);
  // note() counts steps from the start of the song, not bars: 2, 6, 10 and so on up to 382, which
  // is 96 off-beat hits, four in each of the 24 bars.
  for (int s = 2; s < 24 * 16; s += 4) song.note(hat, s, 60.0f, 3.0f, 0.7f);
  song.hits(tick, "xx.xxx.xxx.xxx.x", 8, 24, 0.5f);
  // Bars 0, 8 and 16 become steps 0, 128 and 256, each the start of a pass through the chords.
  for (int bar = 0; bar < 24; bar += 8) song.note(crash, bar * 16, 60.0f, 14.0f, 0.8f);
  // The rolling bass: off the kick, three sixteenths a beat.
  song.bassLine(bass, p, ".RRR.RRR.RRR.RRR", 33, 0, 24);
  song.arpeggio(arp, p, "0123201230124321", 57, 0, 24, 0.7f);
  song.chords(pad, p, 60, 4, 24, 0.45f);
  song.melody(saw, p, minorScale(57), "x--.x--.x-x-x---x--.x--.x-x-x---", 69, 84, 8, 24, 136, "AABA", 2, 0.75f);
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.775f);
  return song;
}

} // namespace content::synth::tracks
