/*
 * Builds a twenty-bar breakbeat loop and returns it as a Song. Drums, guitars and lead have
 * separate buses, so the heavy drive and low-pass on the guitars leave the lead alone. Drums and
 * bass open, the power chords enter at bar 4 and the lead at bar 8, with the pitched parts
 * following a four-bar progression five times round.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song rally() {
  // Breakbeat at 142 BPM, 20 bars on E5 - C5 - D5 - B5: chugging chords, a busy kit.
  Song song(142.0f, 20);
  BusEffects kit;
  kit.reverb = 0.12f;
  kit.drive = 0.8f;
  kit.drivePeak = 0.919f;
  BusEffects chug;
  chug.drive = 2.5f;
  chug.drivePeak = 0.294f;
  chug.lowpassHz = 4500.0f;
  chug.reverb = 0.1f;
  BusEffects leadFx;
  leadFx.delay = 0.2f;
  leadFx.delaySteps = 3.0f;
  leadFx.reverb = 0.18f;
  const int drums = song.addBus("drums", kit), guitars = song.addBus("guitars", chug), top = song.addBus("lead", leadFx);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.85f);
  const int snare = song.addTrack(drums, "snare", instruments::snare, 0.6f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.22f, 0.3f);
  const int crash = song.addTrack(drums, "crash", voices::cymbal, 0.22f, -0.3f);
  const int tomHigh = song.addTrack(drums, "tom", voices::tom, 0.35f, 0.2f);
  // Plays the brass voice; its drive and low-pass come from the bus it shares with the bass.
  const int power = song.addTrack(guitars, "power chords", voices::brass, 0.4f);
  const int bass = song.addTrack(guitars, "bass", voices::pickedBass, 0.55f);
  const int lead = song.addTrack(top, "lead", voices::lead, 0.28f, 0.15f);

  const Progression p{{chord(52, "5"), chord(48, "5"), chord(50, "5"), chord(47, "5")}, 16};
  song.hits(kick, "X.....x...x.x...", 0, 19, 0.9f, 34.0f);
  song.hits(snare, "....X..o.o..X..o", 2, 19, 0.7f);
  song.hits(hat, "x.x.x.x.x.x.x.xx", 0, 19, 0.6f);
  // Kick, snare and hat all stop before bar 19, leaving that last bar to this tom fill. A longer
  // song needs all four ranges moved.
  song.hits(tomHigh, "....x.x.x.xxxxXX", 19, 20, 0.8f, 50.0f);
  // Starts at bar 4, so the intro has no crash; the hits land on steps 64, 128, 192 and 256.
  for (int bar = 4; bar < 20; bar += 4) song.note(crash, bar * 16, 60.0f, 10.0f, 0.8f);
  song.stabs(power, p, "x-.x-.x-x-.x-.x.", 40, 4, 20, 0.8f);
  song.bassLine(bass, p, "R.rR.rR.R.rR.r5.", 40, 0, 20);
  song.melody(lead, p, minorPentatonic(52), "x-x-x.x.x---x.x.x-x-x.x.x-------", 64, 83, 8, 20, 42, "ABAB");
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(1.08f);
  return song;
}

} // namespace content::synth::tracks
