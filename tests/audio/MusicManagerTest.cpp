// The music across scene changes, the settings screen and runs: which class plays,
// the fade between tracks, and the volumes it follows.
#include "AudioSystemsFixture.h"

#include "app/MySceneManager.h"
#include "audio/MusicManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "inventory/GameSettings.h"

#include <gtest/gtest.h>

namespace {

using velora::MusicManager;
using velora::SceneClass;
using velora::Track;

class MusicManagerTest : public audio_test::AudioSystems {
protected:
  // The order matters. The menu scene is loaded first, then the track list is swapped and the fade
  // state cleared, so that no pointer into the former list and no half-done fade is left. SetClass
  // comes last because it picks from the new list and starts the fade the tests measure from.
  MusicManagerTest() {
    for (const char* name : {"menu", "forest", "settings", "IntroCutscene", "canyon"})
      world.sceneRegistry().add(name, [](engine::World& w) { w.createObject("scene content"); });
    world.loadScene("menu");
    world.frame(audio_test::kFrame);
    scenes = &w.system<velora::MySceneManager>();
    music = &w.system<MusicManager>();
    // Short clips in place of the real music, a level each, so a test can tell them apart.
    tracks._menuTracks = {track(0.1f)};
    tracks._forestTracks = {track(0.2f)};
    tracks.canyonTracks = {track(0.3f), track(0.35f)};
    tracks._gameOverTracks = {track(0.4f)};
    music->trackList = &tracks;
    music->currentTrack = music->nextTrack = nullptr;
    music->isFadingOut = false;
    music->fadeVolumeMultiplier = 1.0f;
    music->SetClass(SceneClass::menu);
  }
  static Track track(float level) {
    Track t;
    t.clip = audio_test::levelClip(level, 3.0);
    return t;
  }
  // Valid only while the manager has a source; the reference is taken without a check.
  engine::AudioSource& source() { return *music->audioSource(); }
  const engine::AudioClipPtr& playing() { return source().clip(); }
  void changeScene(const char* name, bool replace = true) {
    scenes->ChangeScene(name, replace);
    settle();
  }
  // Runs frames until the scene transition has finished and no load is pending. The cap of 120
  // frames, 2 s, keeps a stuck transition from hanging the test; reaching it is not reported here,
  // so the checks that follow have to catch it.
  void settle() {
    for (int i = 0; i < 120 && (scenes->animateDirection != 0 || world.isLoadPending()); ++i)
      world.frame(audio_test::kFrame);
  }

  // The manager keeps the addresses of tracks in these lists, so the vectors must not grow or be
  // reassigned while a test is running.
  velora::TrackList tracks;
  velora::MySceneManager* scenes = nullptr;
  MusicManager* music = nullptr;
};

// A fade lasts half a second each way. At 0.45 s nothing has been chosen yet; at 0.55 s the track
// has just started and is about a tenth of the way up; half a second later it is at full volume.
TEST_F(MusicManagerTest, TheFirstTrackStartsAfterOneFadeOfSilenceThenFadesIn) {
  run(0.45);
  EXPECT_EQ(music->currentTrack, nullptr);
  run(0.1);
  ASSERT_EQ(music->currentTrack, &tracks._menuTracks[0]);
  EXPECT_EQ(playing(), tracks._menuTracks[0].clip);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_TRUE(source().loop);
  EXPECT_LT(source().volume(), 0.2f);
  run(0.5);
  EXPECT_FLOAT_EQ(source().volume(), 1.0f);
}

TEST_F(MusicManagerTest, AStageHasItsMusicTheMenuItsOwnAndTheSettingsScreenChangesNothing) {
  run(1.0);
  changeScene("forest");
  run(1.0);
  EXPECT_EQ(music->sceneClass, SceneClass::forest);
  EXPECT_EQ(playing(), tracks._forestTracks[0].clip);

  // Over the stage and back: the same track plays on from where it was.
  const double at = source().time();
  changeScene("settings", false);
  EXPECT_FALSE(music->isFadingOut);
  // UnloadScene only starts the way back, so the frames have to be run here, which changeScene
  // otherwise does itself.
  scenes->UnloadScene();
  settle();
  EXPECT_FALSE(music->isFadingOut);
  EXPECT_EQ(playing(), tracks._forestTracks[0].clip);
  EXPECT_GT(source().time(), at);
  EXPECT_TRUE(source().isPlaying());

  // A scene the music does not know keeps what is playing.
  changeScene("IntroCutscene");
  EXPECT_EQ(music->sceneClass, SceneClass::forest);
  EXPECT_FALSE(music->isFadingOut);

  changeScene("menu");
  run(1.0);
  EXPECT_EQ(music->sceneClass, SceneClass::menu);
  EXPECT_EQ(playing(), tracks._menuTracks[0].clip);
}

TEST_F(MusicManagerTest, ARunsEndPlaysTheGameOverMusicAndAContinueTheStagesAgain) {
  changeScene("canyon");
  run(1.0);
  music->SetClass(SceneClass::gameOver);
  run(1.0);
  EXPECT_EQ(playing(), tracks._gameOverTracks[0].clip);
  // Goes back to the class of the stage that is loaded, without a scene change. Canyon has two
  // tracks and either may be picked, so the check below accepts both.
  music->ResetSceneClass();
  run(1.0);
  EXPECT_EQ(music->sceneClass, SceneClass::canyon);
  EXPECT_TRUE(playing() == tracks.canyonTracks[0].clip || playing() == tracks.canyonTracks[1].clip);
  // Slow driving turns it down.
  music->SpeedVolumeModifier = 0.5f;
  run(0.05);
  EXPECT_FLOAT_EQ(source().volume(), 0.5f);
}

// After 0.2 s of the half-second fade the multiplier is near 0.6. The last request comes at that
// point, and 0.35 s more makes 0.55 s in all, enough to switch to it. Had the fade started over,
// the menu track would still be playing.
TEST_F(MusicManagerTest, ANewRequestDuringAFadeReplacesTheNextTrackWithoutRestartingTheFade) {
  run(1.0);
  const Track& b = tracks._forestTracks[0];
  const Track& c = tracks._gameOverTracks[0];
  music->PlayNewTrackWithFade(b);
  run(0.2);
  const float partWay = music->fadeVolumeMultiplier;
  EXPECT_LT(partWay, 0.7f);
  music->PlayNewTrackWithFade(b); // the same again: nothing changes
  EXPECT_EQ(music->nextTrack, &b);
  EXPECT_FLOAT_EQ(music->fadeVolumeMultiplier, partWay);
  music->PlayNewTrackWithFade(c);
  EXPECT_EQ(music->nextTrack, &c);
  EXPECT_TRUE(music->isFadingOut);
  EXPECT_FLOAT_EQ(music->fadeVolumeMultiplier, partWay);
  run(0.35);
  EXPECT_EQ(playing(), c.clip);
}

TEST_F(MusicManagerTest, APausedGameHoldsTheFadeAndAClassWithoutTracksPausesTheMusic) {
  // The fixture has already asked for the menu track, so a fade is waiting to run; with the time
  // scale at 0 it must not advance however many frames pass.
  world.time().setTimeScale(0.0f);
  run(1.0);
  EXPECT_FLOAT_EQ(music->fadeVolumeMultiplier, 1.0f);
  EXPECT_EQ(music->currentTrack, nullptr);
  world.time().setTimeScale(1.0f);
  run(1.0);
  ASSERT_TRUE(source().isPlaying());
  // Takes effect within the call: no frame runs before the checks, and there is no fade out.
  music->SetClass(SceneClass::tokyo); // no tokyo tracks in this list
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(source().isPaused());
}

TEST_F(MusicManagerTest, MusicVolumeZeroSilencesItWithoutLosingItsPlace) {
  run(1.5);
  auto& settings = w.system<velora::GameSettings>();
  settings.MusicVolume = 0.0f;
  run(0.5);
  EXPECT_EQ(source().volume(), 0.0f);
  EXPECT_TRUE(source().isPlaying());
  const double at = source().time();
  settings.MusicVolume = 0.6f;
  // One frame is enough, since the volume setting applies directly and not through a fade.
  world.frame(audio_test::kFrame);
  EXPECT_FLOAT_EQ(source().volume(), 0.6f);
  EXPECT_GT(source().time(), at);
}

} // namespace
