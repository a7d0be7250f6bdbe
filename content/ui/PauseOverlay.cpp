#include "content/ui/PauseOverlay.h"

#include "content/ui/GameSprites.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"
#include "game/PauseController.h"
#include "ui/PauseUI.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/OrientationScaler.h"

namespace content {

using namespace engine;
using namespace engine::ui::build;
using engine::ui::TextAnchor;

namespace {
engine::ui::Text& valueRow(Transform& parent, const char* name, float y, const char* caption) {
  GameObject& row = element(parent, name, {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, y),
                                           Vec2(-72.0f, 40.0f)});
  label(row.transform(), "Caption", Place::fill(), caption, 22.0f, look::kMuted, TextAnchor::middleLeft);
  return label(row.transform(), "Value", Place::fill(), "0", 28.0f, look::kInk, TextAnchor::middleRight, true);
}
} // namespace

void buildPauseOverlay(World& world, velora::PauseController& pause) {
  addGameScreenSprites(world.module<engine::ui::Interface>());
  GameObject& canvas = engine::ui::createCanvas(world, "PauseUI", 30, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<engine::ui::OrientationScaler>();
  GameObject& overlay = element(canvas.transform(), "PauseOverlay", Place::fill());
  auto& ui = overlay.addComponent<velora::PauseUI>();
  panel(overlay.transform(), "Dim", Place::fill(), look::kDim);
  GameObject& card = panel(overlay.transform(), "Card", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(420.0f, 560.0f)), look::kCard,
                           kPanelSprite);
  Transform& c = card.transform();
  label(c, "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f), Vec2(380.0f, 60.0f)), "PAUSED", 46.0f, look::kInk,
        TextAnchor::middleCenter, true);
  ui.scoreText = valueRow(c, "Score", -120.0f, "Score");
  ui.highScoreText = valueRow(c, "HighScore", -166.0f, "Best");
  ui.coinsText = valueRow(c, "Coins", -212.0f, "Coins");

  Handle<velora::PauseController> controller(pause);
  engine::ui::Button& resume = look::pillButton(c, "ResumeButton", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 216.0f),
                                                                            Vec2(300.0f, 84.0f)),
                                                "RESUME", 32.0f, look::kGo, look::kInk, kPlayIcon);
  resume.onClick.subscribe(pause, [controller] {
    if (velora::PauseController* p = controller.get()) p->Resume();
  });
  engine::ui::Button& settings = look::pillButton(c, "SettingsButton", Place::at(Vec2(0.5f, 0.0f), Vec2(-92.0f, 100.0f),
                                                                                Vec2(172.0f, 64.0f)),
                                                  "Settings", 22.0f, look::kCardRaised, look::kInk, kGearIcon);
  settings.onClick.subscribe(ui, [&ui] { ui.OnSettingsButtonPress(); });
  engine::ui::Button& home = look::pillButton(c, "HomeButton", Place::at(Vec2(0.5f, 0.0f), Vec2(92.0f, 100.0f),
                                                                        Vec2(172.0f, 64.0f)),
                                              "Menu", 22.0f, look::kCardRaised, look::kInk, kHomeIcon);
  home.onClick.subscribe(pause, [controller] {
    if (velora::PauseController* p = controller.get()) p->GoHome();
  });

  overlay.setActive(false);
  Handle<GameObject> shown(overlay);
  pause.onPause.subscribe(overlay, [shown] {
    if (GameObject* o = shown.get()) o->setActive(true);
  });
  pause.onResume.subscribe(overlay, [shown] {
    if (GameObject* o = shown.get()) o->setActive(false);
  });
}

} // namespace content
