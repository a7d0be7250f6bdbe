// Game settings: defaults, older keys, storage across restarts, graphics and
// post-processing.
#include "app/SystemsFixture.h"
#include "engine/core/Log.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Rendering.h"
#include "inventory/GameSettings.h"
#include "inventory/InventoryData.h"
#include "inventory/PlayerInventory.h"
#include "inventory/PostProcessingDisablerEnabler.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
using testing_support::SystemsWorld;

// Checks how the settings on GameSettings get their values, how they are stored and how they come
// back after a restart. SaveSettings puts the fields into the record held by PlayerInventory, and
// PlayerInventory::Save then keeps that record for the next start, so a test that changes a
// setting makes both calls in that order before restarting. Two tests plant raw text in the record
// and call LoadSettings to see how odd values are read. The last one runs frames to see the chosen
// post-processing index reach a camera's layer and volumes.
TEST(GameSettings, FirstStartDefaults) {
  SystemsWorld w;
  // Starts from level 0 so that the 1 expected further down has to come from the settings and
  // cannot be a level that was there already.
  w.world().module<engine::Rendering>().setQualityLevel(0);
  engine::LogCapture log;
  GameSettings& s = w.system<GameSettings>();
  EXPECT_EQ(s.EffectsVolume, 1.0f);
  EXPECT_EQ(s.MusicVolume, 1.0f);
  EXPECT_FALSE(s.invertedControls);
  EXPECT_TRUE(s.steeringFeedback);
  EXPECT_EQ(s.cameraModeIndex, 0);
  EXPECT_EQ(s.cameraMovementModeIndex, 0);
  EXPECT_EQ(s.steeringSensitivity, 5);
  EXPECT_TRUE(s.ShowExtraGameUI);
  EXPECT_TRUE(s.ShadowsOn);
  EXPECT_EQ(w.world().module<engine::Rendering>().qualityLevel(), 1);
  EXPECT_EQ(s.PostProcessingQualityIndex, 1);
  EXPECT_EQ(s.InputMode(), CarInputMode::CenteredSlider);
  EXPECT_TRUE(s.ghostsOn);
  EXPECT_EQ(log.count("GameSettings: Could not get "), 13); // one per setting

  // The defaults are kept at once: the next start finds them all, and says nothing.
  w.restart();
  // Drops the thirteen messages of the first start, which would otherwise still be counted below.
  log.clear();
  EXPECT_EQ(w.system<GameSettings>().steeringSensitivity, 5);
  EXPECT_EQ(log.count("GameSettings: Could not get "), 0);
  for (const char* key : {"EffectsVolume", "MusicVolume", "invertedControls", "steeringFeedback", "cameraModeIndex",
                          "cameraMovementModeIndex", "steeringSensitivity", "ShowExtraGameUI", "InputModeIndex",
                          "PostProcessing", "Shadows", "RenderScale", "Ghosts"})
    EXPECT_TRUE(w.system<PlayerInventory>().IsGameSettingSaved(key)) << key;
}

TEST(GameSettings, LegacyMutedKeysAreReadUntilVolumesAreStored) {
  SystemsWorld w;
  {
    // A record of an older game: its settings are the muted flags alone.
    PlayerInventory& p = w.system<PlayerInventory>();
    // With no volume key in the record, the music volume has to come from this flag: True gives 0.
    // Effects have no flag here and fall back to 1.
    p.DataStore().Data().SetGameSettings({{u"musicMuted", u"True"}});
    ASSERT_TRUE(p.Save());
  }
  w.restart();
  GameSettings& s = w.system<GameSettings>();
  EXPECT_EQ(s.EffectsVolume, 1.0f);
  EXPECT_EQ(s.MusicVolume, 0.0f);
  // 0.8 is neither the muted 0 nor the default 1, so the final check passes only if the stored
  // volume wins over the flag still in the record.
  s.MusicVolume = 0.8f;
  s.SaveSettings();
  PlayerInventory& p = w.system<PlayerInventory>();
  EXPECT_TRUE(p.IsGameSettingSaved("EffectsVolume"));
  EXPECT_TRUE(p.IsGameSettingSaved("musicMuted")); // not removed, never read again
  ASSERT_TRUE(p.Save());
  w.restart();
  EXPECT_EQ(w.system<GameSettings>().MusicVolume, 0.8f);
}

TEST(GameSettings, ChoicesSurviveARestartButSpeedLinesDoNot) {
  content::SystemsConfig config = testing_support::testSystemsConfig();
  config.speedLines = true;
  SystemsWorld w(config);
  {
    GameSettings& s = w.system<GameSettings>();
    s.cameraMovementModeIndex = 2;
    s.steeringSensitivity = 8;
    s.inputModeIndex = 1;
    s.EffectsVolume = 0.3f;
    s.ShadowsOn = false;
    s.PostProcessingQualityIndex = 0;
    // Set against the configured true, so the true found after the restart shows that the
    // configuration decides and not this choice.
    s.SpeedLines = false;
    s.SaveSettings();
    ASSERT_TRUE(w.system<PlayerInventory>().Save());
  }
  w.restart();
  GameSettings& s = w.system<GameSettings>();
  EXPECT_EQ(s.cameraMovementModeIndex, 2);
  EXPECT_EQ(s.steeringSensitivity, 8);
  EXPECT_EQ(s.InputMode(), CarInputMode::DynamicSlider);
  EXPECT_EQ(s.EffectsVolume, 0.3f);
  EXPECT_FALSE(s.ShadowsOn);
  EXPECT_EQ(s.PostProcessingQualityIndex, 0);
  EXPECT_TRUE(s.SpeedLines);
}

TEST(GameSettings, OnlyAStoredOneTurnsShadowsOn) {
  // "2" is a number other than 1 and means off, while "x" is no number and leaves shadows on, as
  // on a first start.
  const std::pair<const char16_t*, bool> rows[] = {{u"1", true}, {u"2", false}, {u"0", false}, {u"x", true}};
  for (const auto& [text, on] : rows) {
    SystemsWorld w;
    w.system<PlayerInventory>().DataStore().Data().SetGameSetting(u"Shadows", text);
    GameSettings& s = w.system<GameSettings>();
    // Loads explicitly so that the planted text counts even if the settings had read the record
    // before.
    s.LoadSettings();
    EXPECT_EQ(s.ShadowsOn, on);
  }
}

TEST(GameSettings, StoredVolumesOutsideTheirRangeAreHeldToIt) {
  SystemsWorld w;
  InventoryData& record = w.system<PlayerInventory>().DataStore().Data();
  record.SetGameSetting(u"EffectsVolume", u"40");
  record.SetGameSetting(u"MusicVolume", u"-2");
  engine::LogCapture log;
  GameSettings& s = w.system<GameSettings>();
  s.LoadSettings();
  EXPECT_EQ(s.EffectsVolume, 1.0f);
  EXPECT_EQ(s.MusicVolume, 0.0f);
  EXPECT_TRUE(log.contains("GameSettings: EffectsVolume 40 is outside 0 to 1; using 1", engine::LogLevel::warning));
}

TEST(PostProcessingDisablerEnabler, SelectsTheVolumeOfTheChosenIndex) {
  SystemsWorld w;
  engine::World& world = w.world();
  engine::GameObject& camera = world.createObject("Camera");
  auto& layer = camera.addComponent<engine::PostProcessLayer>();
  auto& switcher = camera.addComponent<PostProcessingDisablerEnabler>();
  switcher._postProcessLayer = &layer;
  std::vector<engine::GameObject*> volumes;
  // No configuration carries index 0, so choosing 0 leaves both volumes inactive, and the layer
  // goes off as well.
  for (int index : {1, 2}) {
    engine::GameObject& v = world.createObject("Volume " + std::to_string(index));
    v.addComponent<engine::PostProcessVolume>();
    volumes.push_back(&v);
    switcher._postProcessingConfigurations.push_back({index, v});
  }
  GameSettings& s = w.system<GameSettings>();
  struct Row {
    int index;
    bool layerOn, first, second;
  };
  // The order makes each row a change: everything off, then the second volume on, then a direct
  // handover from the second to the first.
  for (const Row& r : {Row{0, false, false, false}, Row{2, true, false, true}, Row{1, true, true, false}}) {
    s.PostProcessingQualityIndex = r.index;
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(layer.enabled(), r.layerOn) << r.index;
    EXPECT_EQ(volumes[0]->activeSelf(), r.first) << r.index;
    EXPECT_EQ(volumes[1]->activeSelf(), r.second) << r.index;
  }
}

} // namespace
