#include "inventory/GameSettings.h"

#include "Utils/InvariantNumber.h"
#include "engine/core/Log.h"
#include "engine/render/Rendering.h"
#include "inventory/PlayerInventory.h"

#include <algorithm>
#include <iterator>

namespace velora {
namespace {

// A volume is a share of full loudness; an edited record must not make a sound
// louder than the game can play it (one-shot sounds are not capped further on).
float StoredVolume(const PlayerInventory& p, const char* key) {
  // A missing key means full loudness. A stored 1.3 is used as 1.0 and -0.2 as 0.0; only the
  // returned value is corrected, not the record.
  const float v = p.GetGameSetting<float>(key, 1.0f);
  if (v >= 0.0f && v <= 1.0f) return v;
  const float kept = std::clamp(v, 0.0f, 1.0f);
  engine::log::warning(std::string("GameSettings: ") + key + " " + FormatInvariant(v) + " is outside 0 to 1; using " +
                       FormatInvariant(kept));
  return kept;
}

// 0 (automatic) or a scale the renderer draws at; anything else in an edited record
// falls back to automatic.
float StoredRenderScale(const PlayerInventory& p) {
  const float v = p.GetGameSetting<float>("RenderScale", 0.0f);
  if (v == 0.0f || (v >= engine::Rendering::kMinRenderScale && v <= 1.0f)) return v;
  engine::log::warning("GameSettings: RenderScale " + FormatInvariant(v) + " is not 0 (automatic) or within " +
                       FormatInvariant(engine::Rendering::kMinRenderScale) + " to 1; using automatic");
  return 0.0f;
}

/// Every key SaveSettings writes.
constexpr const char* kStoredKeys[] = {"EffectsVolume",       "MusicVolume",     "invertedControls",
                                       "steeringFeedback",    "cameraModeIndex", "cameraMovementModeIndex",
                                       "steeringSensitivity", "ShowExtraGameUI", "InputModeIndex",
                                       "PostProcessing",      "Shadows",         "RenderScale",
                                       "Ghosts"};

} // namespace

void GameSettings::LoadSettings() {
  PlayerInventory& p = PlayerInventory::Require(world());
  if (p.IsGameSettingSaved("EffectsVolume")) {
    EffectsVolume = StoredVolume(p, "EffectsVolume");
    MusicVolume = StoredVolume(p, "MusicVolume");
  } else {
    // Older records kept only muted flags.
    EffectsVolume = p.GetGameSetting<bool>("effectsMuted", false) ? 0.0f : 1.0f;
    MusicVolume = p.GetGameSetting<bool>("musicMuted", false) ? 0.0f : 1.0f;
  }
  invertedControls = p.GetGameSetting<bool>("invertedControls", false);
  steeringFeedback = p.GetGameSetting<bool>("steeringFeedback", true);
  cameraModeIndex = p.GetGameSetting<std::int32_t>("cameraModeIndex", 0);
  cameraMovementModeIndex = p.GetGameSetting<std::int32_t>("cameraMovementModeIndex", 0);
  steeringSensitivity = p.GetGameSetting<std::int32_t>("steeringSensitivity", 5);
  ShowExtraGameUI = p.GetGameSetting<bool>("ShowExtraGameUI", true);
  ShadowsOn = p.GetGameSetting<std::int32_t>("Shadows", 1) == 1;
  PostProcessingQualityIndex = p.GetGameSetting<std::int32_t>("PostProcessing", 1);
  inputModeIndex = p.GetGameSetting<std::int32_t>("InputModeIndex", 0);
  ghostsOn = p.GetGameSetting<bool>("Ghosts", true);
  RenderScale = StoredRenderScale(p);
  UpdateGraphicsSettings();
  // A record without them (a first start) keeps what was read from now on, so the
  // look-ups above log their misses on the first start only.
  const bool allStored = std::all_of(std::begin(kStoredKeys), std::end(kStoredKeys),
                                     [&p](const char* key) { return p.IsGameSettingSaved(key); });
  if (!allStored) {
    SaveSettings();
    p.Save();
  }
}

void GameSettings::SaveSettings() {
  PlayerInventory* p = PlayerInventory::Instance(world());
  if (!p) return;
  p->SetGameSetting("EffectsVolume", EffectsVolume);
  p->SetGameSetting("MusicVolume", MusicVolume);
  p->SetGameSetting("invertedControls", invertedControls);
  p->SetGameSetting("steeringFeedback", steeringFeedback);
  p->SetGameSetting("cameraModeIndex", cameraModeIndex);
  p->SetGameSetting("cameraMovementModeIndex", cameraMovementModeIndex);
  p->SetGameSetting("steeringSensitivity", steeringSensitivity);
  p->SetGameSetting("ShowExtraGameUI", ShowExtraGameUI);
  p->SetGameSetting("InputModeIndex", inputModeIndex);
  p->SetGameSetting("PostProcessing", PostProcessingQualityIndex);
  p->SetGameSetting("Shadows", std::int32_t(ShadowsOn ? 1 : 0));
  p->SetGameSetting("Ghosts", ghostsOn);
  p->SetGameSetting("RenderScale", RenderScale);
}

void GameSettings::UpdateGraphicsSettings() {
  auto* rendering = world().findModule<engine::Rendering>();
  if (!rendering) return;
  rendering->setQualityLevel(ShadowsOn ? 1 : 0, true);
  if (renderScaleFixedByLaunch) return;
  if (RenderScale > 0.0f) rendering->setRenderScale(RenderScale);
  else rendering->setAutoRenderScale(true);
}

} // namespace velora
