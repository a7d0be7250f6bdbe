/*
 * Builds a sixteen-bar desert piece and returns it as a Song. The effect buses come first, then
 * the tracks, which need a bus index, then the notes, which need a track index. Strum, organ, bass
 * and lead all read one progression, so a changed chord moves them together. Kick, toms, shaker
 * and bass run from bar 0; the rest join at bars 2, 4 and 8.
 */
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"
#include "content/audio/Song.h"
#include "content/audio/Tracks.h"

namespace content::synth::tracks {

Song canyon() {
  // A desert western at 104 BPM, shuffled, 16 bars in E phrygian dominant:
  // E - F - E - Dm, then Am - G - F - E.
  Song song(104.0f, 16);
  song.setSwing(0.3f);
  BusEffects desert;
  desert.reverb = 0.4f;
  desert.room.room = 0.9f;
  desert.delay = 0.3f;
  desert.delaySteps = 2.0f;
  desert.delayFeedback = 0.25f;
  BusEffects kit;
  kit.reverb = 0.2f;
  const int guitars = song.addBus("guitars", desert), drums = song.addBus("drums", kit);

  const int lead = song.addTrack(guitars, "twang", voices::twang, 0.4f, 0.15f);
  const int strum = song.addTrack(guitars, "strum", voices::guitar, 0.25f, -0.25f);
  const int organ = song.addTrack(guitars, "organ", voices::organ, 0.08f);
  const int kick = song.addTrack(drums, "kick", instruments::kick, 0.7f);
  const int tomLow = song.addTrack(drums, "toms", voices::tom, 0.45f, -0.2f);
  const int shaker = song.addTrack(drums, "shaker", voices::shaker, 0.22f, 0.3f);
  const int rim = song.addTrack(drums, "rim", voices::rim, 0.25f, 0.2f);
  const int bass = song.addTrack(drums, "bass", voices::pickedBass, 0.55f);

  // Eight chords of 16 steps make eight bars, so the song goes round twice and the organ's entry
  // at bar 8 falls on the second pass.
  const Progression p{{chord(52, "maj"), chord(53, "maj"), chord(52, "maj"), chord(50, "min"), chord(45, "min"),
                       chord(55, "maj"), chord(53, "maj"), chord(52, "maj")},
                      16};
  song.hits(kick, "x.....x.x.......", 0, 16, 0.85f, 36.0f);
  song.hits(tomLow, "x..x..x.x..x..x.", 0, 16, 0.6f, 43.0f);
  song.hits(shaker, "x.xxx.xxx.xxx.xx", 0, 16, 0.5f);
  song.hits(rim, "....x.......x...", 4, 16, 0.6f);
  song.stabs(strum, p, "x.x.xx.xx.x.xx.x", 52, 2, 16, 0.55f);
  song.chords(organ, p, 52, 8, 16, 0.35f);
  song.bassLine(bass, p, "R.....5.R...5...", 40, 0, 16);
  // The phrase is 32 steps long, two bars, and its scale shares the root 52 with the first chord.
  song.melody(lead, p, phrygianDominantScale(52), "x--.x.x.x-----..x.x.x-x.x-------", 59, 76, 4, 16, 104, "AABA");
  song.setIntroBars(4);
  // The mix at its loudest, as measured (MusicTest, ItsLevelsAreTheOnesMeasured).
  song.setLevels(0.736f);
  return song;
}

} // namespace content::synth::tracks
