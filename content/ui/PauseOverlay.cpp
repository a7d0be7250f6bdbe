/*
 * Builds the pause screen on a canvas of its own and ties it to a PauseController. Everything
 * hangs under one overlay object, which starts hidden; the controller's onPause shows it and
 * onResume hides it. Resume, menu and the back key call the controller, while settings goes
 * through the PauseUI component, which also receives the score, best and coins texts.
 */
#include "content/ui/PauseOverlay.h"

#include "content/ui/GameSprites.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "game/PauseController.h"
#include "ui/PauseUI.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace content {

using namespace engine;
using namespace engine::ui;
using UiImage = engine::ui::Image;

namespace {
// The fixed value width keeps the numbers in line: of the card's 420 - 64 = 356 inner units, 170
// go to the value and 8 to the gap, leaving 178 for the caption.
Text& valueRow(Build& card, const char* name, const char* caption) {
  Build row = card.box(name).row(8.0f).height(36.0f);
  row.text(caption, TextRole::label, TextAnchor::middleLeft).grow()->setColor(row.theme().colors.inkMuted);
  Piece<Text> value = row.text("0", TextRole::heading, TextAnchor::middleRight).width(170.0f);
  value->setFontSize(26.0f);
  return value.get();
}
} // namespace

void buildPauseOverlay(World& world, velora::PauseController& pause) {
  addGameScreenSprites(world.module<Interface>());
  const Theme& theme = veloraTheme();
  ScreenOptions options;
  // Above the game-over screen, which uses 20.
  options.sortingOrder = 30;
  options.navigable = false; // the overlay's own scope, which goes with it
  Build screen = Build::screen(world, theme, "PauseUI", options);
  // The whole overlay shows only while paused: its keys and its dim go with it.
  Build overlay = screen.wholeScreen().box("PauseOverlay").fill();
  auto& ui = overlay.object().addComponent<velora::PauseUI>();
  overlay.panel("Dim", PanelRole::scrim);
  Build safe = overlay.box("SafeArea").fill();
  safe.object().addComponent<SafeArea>();

  Build card = safe.panel("Card");
  card.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  card.rect().setSizeDelta(Vec2(420.0f, 480.0f));
  card.column(10.0f).pad(32.0f, 32.0f, 26.0f, 30.0f).fitHeight();
  card.text("PAUSED", TextRole::title).height(60.0f)->setFontSize(44.0f);
  ui.scoreText = valueRow(card, "Score", "Score");
  ui.highScoreText = valueRow(card, "HighScore", "Best");
  ui.coinsText = valueRow(card, "Coins", "Coins");
  card.space(14.0f);

  // The controller isn't part of this canvas, so the callbacks hold a handle and do nothing once
  // it is gone.
  Handle<velora::PauseController> controller(pause);
  Piece<Button> resume = card.button("RESUME", kPlayIcon, ButtonRole::primary).height(72.0f);
  resume.object().setName("ResumeButton");
  resume->onClick.subscribe(pause, [controller] {
    if (velora::PauseController* p = controller.get()) p->Resume();
  });
  Build more = card.box("More").row(12.0f).height(58.0f);
  Piece<Button> settings = more.button("Settings", kGearIcon, ButtonRole::quiet).grow();
  settings.object().setName("SettingsButton");
  // A plain reference will do here, as the button is a descendant of the object that carries ui.
  settings->onClick.subscribe(ui, [&ui] { ui.OnSettingsButtonPress(); });
  Piece<Button> home = more.button("Menu", kHomeIcon, ButtonRole::quiet).grow();
  home.object().setName("HomeButton");
  home->onClick.subscribe(pause, [controller] {
    if (velora::PauseController* p = controller.get()) p->GoHome();
  });

  // Keys and a pad walk it; Escape or B resumes (P and start toggle as always).
  auto& scope = overlay.object().addComponent<FocusScope>();
  // The scope sits on the overlay and is active only along with it, so it needs no switching on
  // and off of its own.
  scope.ring = theme.focus;
  scope.firstSelected = resume.get();
  scope.onBack.subscribe(pause, [controller] {
    if (velora::PauseController* p = controller.get()) p->Resume();
  });

  // Hidden only after everything is built and wired; from here on the two events below decide when
  // it shows.
  overlay.visible(false);
  // The events belong to the controller, which may still raise them after the overlay is gone, so
  // the object is checked at each call.
  Handle<GameObject> shown(overlay.object());
  pause.onPause.subscribe(overlay.object(), [shown] {
    if (GameObject* o = shown.get()) o->setActive(true);
  });
  pause.onResume.subscribe(overlay.object(), [shown] {
    if (GameObject* o = shown.get()) o->setActive(false);
  });
}

} // namespace content
