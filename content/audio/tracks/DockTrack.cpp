/*
 * Builds a sixteen-bar dub loop and returns it as a Song. Three buses keep the dry kit, the
 * echoing chords and horn, and the ducked sub apart, and each track is tied to one of them by the
 * index addBus returned. Chords, horn and bass follow one progression, while the drums use fixed
 * step patterns.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song dock() {
  // Harbour dub at 118 BPM, 16 bars in G minor: Gm7 - Gm7 - Ebmaj7 - Dm7.
  Song song(118.0f, 16);
  BusEffects kit;
  kit.reverb = 0.12f;
  BusEffects dub;
  dub.delay = 0.45f;
  dub.delaySteps = 3.0f;
  dub.delayFeedback = 0.55f;
  dub.lowpassHz = 2800.0f;
  dub.highpassHz = 200.0f;
  dub.reverb = 0.35f;
  dub.room.room = 0.85f;
  BusEffects sub;
  sub.duck = 0.2f;
  const int drums = song.addBus("drums", kit), stabs = song.addBus("stabs", dub), low = song.addBus("sub", sub);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.85f);
  // The track's name is only a label here: the sound of "snare" comes from the rim voice.
  const int snare = song.addTrack(drums, "snare", voices::rim, 0.35f, 0.15f);
  const int hat = song.addTrack(drums, "hat", instruments::hiHat, 0.18f, 0.35f);
  const int shaker = song.addTrack(drums, "shaker", voices::shaker, 0.15f, -0.35f);
  const int chordStab = song.addTrack(stabs, "chords", voices::electricPiano, 0.5f);
  const int horn = song.addTrack(stabs, "horn", voices::brass, 0.2f, -0.2f);
  const int bass = song.addTrack(low, "sub", voices::sub808, 0.7f);
  // Needs the kick's track index, so it comes after addTrack.
  song.duckOn(kick);

  const Progression p{{chord(55, "min7"), chord(55, "min7"), chord(51, "maj7"), chord(50, "min7")}, 16};
  song.hits(kick, "x.........x.....", 0, 16, 0.9f, 33.0f);
  song.hits(kick, "x.......x.....x.", 8, 12, 0.9f, 33.0f);
  song.hits(snare, "........x.......", 2, 16, 0.8f);
  song.hits(hat, "..x...x...x...x.", 4, 16, 0.6f);
  song.hits(shaker, "xoxoxoxoxoxoxoxo", 0, 16, 0.5f);
  // Steps 4 and 12 are beats two and four, leaving the downbeat to the kick.
  song.stabs(chordStab, p, "....x.......x...", 55, 0, 16, 0.7f);
  song.stabs(horn, p, "..............x.", 62, 8, 16, 0.6f);
  song.bassLine(bass, p, "R-----.rR---5-.b", 31, 0, 16);
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(1.36f);
  return song;
}

} // namespace content::synth::tracks
