/*
 * Builds a light sixteen-bar loop and returns it as a Song. Rhythm and bass go to a nearly dry
 * bus, mallet, flute and organ to a brighter one. Kick, shaker, bass and mallet start at once,
 * then rim, flute and organ join at bars 2, 4 and 8.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song tutorial() {
  // 100 BPM, 16 bars: C - G - Am - F, skipping along.
  Song song(100.0f, 16);
  song.setSwing(0.14f);
  BusEffects dry;
  dry.reverb = 0.1f;
  BusEffects bright;
  bright.reverb = 0.22f;
  const int drums = song.addBus("drums", dry), tune = song.addBus("tune", bright);

  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.7f);
  const int rim = song.addTrack(drums, "rim", voices::rim, 0.3f, 0.2f);
  const int shaker = song.addTrack(drums, "shaker", voices::shaker, 0.2f, -0.3f);
  const int bass = song.addTrack(drums, "bass", voices::pickedBass, 0.6f);
  const int mallet = song.addTrack(tune, "mallet", voices::mallet, 0.4f, -0.15f);
  const int flute = song.addTrack(tune, "flute", voices::flute, 0.28f, 0.15f);
  const int pad = song.addTrack(tune, "organ", voices::organ, 0.1f);

  // Four one-bar chords repeat four times; mallet, bass, organ and flute all take their harmony
  // from here.
  const Progression p{{chord(60, "maj"), chord(55, "maj"), chord(57, "min"), chord(53, "maj")}, 16};
  song.hits(kick, "x.....x.x.......", 0, 16, 0.85f, 36.0f);
  song.hits(rim, "....x.......x..o", 2, 16, 0.7f);
  song.hits(shaker, "x.xox.xox.xox.xo", 0, 16, 0.6f);
  // The base note 36 lies two octaves below the first chord's root of 60.
  song.bassLine(bass, p, "R...5...R.r.3...", 36, 0, 16);
  song.arpeggio(mallet, p, "0.1.2.1.3.2.1.2.", 60, 0, 16, 0.6f);
  song.chords(pad, p, 55, 8, 16, 0.4f);
  song.melody(flute, p, majorScale(60), "x-..x.x-x-..x...x-x-x-..x.......", 67, 81, 4, 16, 3, "AABA");
  // The fourth bar is also where the flute's melody begins, so the two numbers belong together.
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.656f);
  return song;
}

} // namespace content::synth::tracks
