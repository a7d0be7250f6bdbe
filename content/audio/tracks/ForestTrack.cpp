#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song forest() {
  // 92 BPM, 16 bars in D dorian: Dm7 - G - Am7 - C, picked guitar and a flute.
  Song song(92.0f, 16);
  song.setSwing(0.1f);
  BusEffects wood;
  wood.reverb = 0.35f;
  wood.room.room = 0.75f;
  wood.room.damping = 0.55f;
  BusEffects hands;
  hands.reverb = 0.15f;
  const int strings = song.addBus("strings", wood), perc = song.addBus("percussion", hands);

  const int guitar = song.addTrack(strings, "guitar", voices::guitar, 0.45f, -0.2f);
  const int flute = song.addTrack(strings, "flute", voices::flute, 0.3f, 0.2f);
  const int bass = song.addTrack(strings, "bass", voices::pickedBass, 0.55f);
  const int kick = song.addTrack(perc, "kick", instruments::kick, 0.55f);
  const int tomLow = song.addTrack(perc, "tom", voices::tom, 0.3f, 0.3f);
  const int shaker = song.addTrack(perc, "shaker", voices::shaker, 0.22f, -0.35f);
  const int rim = song.addTrack(perc, "rim", voices::rim, 0.2f, 0.25f);

  const Progression p{{chord(50, "min7"), chord(55, "maj"), chord(57, "min7"), chord(48, "maj")}, 16};
  // Finger-picking: thumb on the low notes, fingers answering above.
  song.arpeggio(guitar, p, "0.2.13.20.2.1320", 50, 0, 16, 0.65f, 3.0f);
  song.bassLine(bass, p, "R.......5...R...", 38, 4, 16);
  song.hits(kick, "x.........x.....", 4, 16, 0.8f, 36.0f);
  song.hits(tomLow, "......x......x.x", 4, 16, 0.6f, 47.0f);
  song.hits(shaker, "xoxxxoxxxoxxxoxo", 2, 16, 0.55f);
  song.hits(rim, "....x.......x...", 8, 16, 0.5f);
  song.melody(flute, p, dorianScale(50), "x--.x.x.x---..x.x--.x.x.x-------", 62, 79, 4, 16, 21, "AABA");
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.483f);
  return song;
}

} // namespace content::synth::tracks
