#include "content/ui/GameOverScreen.h"

#include "content/ui/GameSprites.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"
#include "ui/ContinueRunAdPopup.h"
#include "ui/GameOverUIPresenter.h"
#include "ui/GameOverUIView.h"
#include "ui/GameOver_DoubleCoinsAdButton.h"
#include "ui/UISlide.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/OrientationScaler.h"
#include "engine/ui/Slider.h"

namespace content {

using namespace engine;
using namespace engine::ui::build;
using engine::ui::Button;
using engine::ui::TextAnchor;

namespace {

constexpr float kCardWidth = 480.0f;
constexpr float kCardHeight = 760.0f;

/// "Label ........ value" across a row of the card; returns the value.
engine::ui::Text& statRow(Transform& parent, const char* name, float y, const char* caption, float valueSize = 26.0f,
                          const Color& valueColor = look::kInk) {
  GameObject& row = element(parent, name, {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, y),
                                           Vec2(-64.0f, 36.0f)});
  label(row.transform(), "Caption", Place::fill(), caption, 22.0f, look::kMuted, TextAnchor::middleLeft, false);
  return label(row.transform(), "Value", Place::fill(), "0", valueSize, valueColor, TextAnchor::middleRight, true);
}

/// A thin bar that empties as an offer's time runs out.
engine::ui::Slider& timeBar(Transform& parent, const char* name, const Place& place, const Color& color) {
  GameObject& bar = panel(parent, name, place, Color(1.0f, 1.0f, 1.0f, 0.16f), kPanelSmallSprite);
  GameObject& area = element(bar.transform(), "FillArea", Place::fill());
  GameObject& fill = panel(area.transform(), "Fill", Place::fill(), color, kPanelSmallSprite);
  auto& slider = bar.addComponent<engine::ui::Slider>();
  slider.fillRect = engine::ui::rectOf(fill);
  slider.setInteractable(false);
  bar.getComponent<engine::ui::Image>()->raycastTarget = false;
  fill.getComponent<engine::ui::Image>()->raycastTarget = false;
  return slider;
}

void buildCard(Transform& canvas, velora::GameOverUIPresenter& presenter, velora::GameOverUIView& view) {
  GameObject& card = panel(canvas, "GameOverPanel", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(kCardWidth, kCardHeight)),
                           look::kCard, kPanelSprite);
  auto& slide = card.addComponent<velora::UISlide>();
  slide.startPosition = {0.0f, -1.0f};
  view.container = slide;
  Transform& c = card.transform();

  label(c, "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -44.0f), Vec2(400.0f, 44.0f)), "RUN OVER", 30.0f, look::kMuted,
        TextAnchor::middleCenter, true);
  view.score = label(c, "Score", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -102.0f), Vec2(420.0f, 76.0f)), "0", 66.0f,
                     look::kInk, TextAnchor::middleCenter, true);
  GameObject& sign = panel(c, "NewHighScoreSign", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -156.0f), Vec2(190.0f, 36.0f)),
                           look::kAccent, kPanelSmallSprite);
  label(sign.transform(), "Label", Place::fill(4.0f), "NEW BEST!", 20.0f, look::kInk, TextAnchor::middleCenter, true);
  view.newHighScoreSign = sign;

  view.oldHighScore = statRow(c, "OldHighScore", -190.0f, "Best before");
  view.distanceTravelled = statRow(c, "Distance", -226.0f, "Distance");
  view.duration = statRow(c, "Duration", -262.0f, "Time");
  panel(c, "Rule", {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -306.0f), Vec2(-64.0f, 2.0f)},
        Color(1.0f, 1.0f, 1.0f, 0.12f));
  view.driftsCoinCount = statRow(c, "DriftCoins", -318.0f, "Drift coins", 24.0f, look::kGold);
  view.tricksCoinCount = statRow(c, "TrickCoins", -354.0f, "Trick coins", 24.0f, look::kGold);
  view.highScoreBonusCoins = statRow(c, "HighScoreBonus", -390.0f, "New best bonus", 24.0f, look::kGold);

  // Coins earned, big, with the undoubled total struck through beside it once doubled.
  GameObject& earned = panel(c, "Earned", {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -436.0f),
                                           Vec2(-40.0f, 66.0f)},
                             look::kCardRaised, kPanelSmallSprite);
  Transform& e = earned.transform();
  label(e, "Caption", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(12.0f, 0.0f), Vec2(-24.0f, 0.0f)}, "Coins earned", 22.0f,
        look::kInk, TextAnchor::middleLeft, true);
  engine::ui::Text& total = label(e, "Total", Place::at(Vec2(1.0f, 0.5f), Vec2(-64.0f, 0.0f), Vec2(110.0f, 50.0f),
                                                        Vec2(1.0f, 0.5f)),
                                  "0", 34.0f, look::kGold, TextAnchor::middleRight, true);
  view.totalCoinsEarned = total;
  GameObject& coin = element(e, "Coin", Place::at(Vec2(1.0f, 0.5f), Vec2(-14.0f, 0.0f), Vec2(40.0f), Vec2(1.0f, 0.5f)));
  image(coin, Color(1.0f, 1.0f, 1.0f, 1.0f), kCoinIcon).raycastTarget = false;
  engine::ui::Text& undoubled = label(e, "Undoubled", Place::at(Vec2(1.0f, 0.5f), Vec2(-184.0f, 0.0f), Vec2(80.0f, 40.0f),
                                                                Vec2(1.0f, 0.5f)),
                                      "0", 24.0f, look::kMuted, TextAnchor::middleCenter, true);
  view.totalCoinsEarnedNoMultiplier = undoubled;
  GameObject& line = panel(undoubled.transform(), "Strikethrough", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(40.0f, 3.0f)),
                           look::kDanger);
  view.strikethrough = engine::ui::rectOf(line);
  undoubled.gameObject().setActive(false);

  GameObject& wallet = element(c, "Wallet", {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -512.0f),
                                             Vec2(-64.0f, 30.0f)});
  label(wallet.transform(), "Caption", Place::fill(), "Your coins", 20.0f, look::kMuted, TextAnchor::middleLeft);
  view.totalCoinCount = label(wallet.transform(), "Value", Place::fill(), "0", 22.0f, look::kInk, TextAnchor::middleRight, true);

  // The double-coins offer: a wide button with a bar that empties, folding away after.
  GameObject& offer = element(c, "DoubleCoins", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 150.0f), Vec2(400.0f, 70.0f)));
  auto& doubler = offer.addComponent<velora::GameOver_DoubleCoinsAdButton>();
  doubler.presenter = presenter;
  Button& doubleButton = look::pillButton(offer.transform(), "DoubleCoinsButton",
                                          Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 70.0f)), "DOUBLE COINS", 26.0f,
                                          look::kAccent, look::kInk, kAdIcon);
  doubler.button = doubleButton;
  doubler.contentContainer = doubleButton.gameObject();
  doubler.timeLeftSlider = timeBar(doubleButton.transform(), "TimeLeft",
                                   {Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 8.0f), Vec2(-48.0f, 6.0f)},
                                   look::kInk);
  doubleButton.gameObject().setActive(false);

  // Menu, retry, settings.
  Button& menu = look::iconButton(c, "MenuButton", Place::at(Vec2(0.5f, 0.0f), Vec2(-160.0f, 62.0f), Vec2(76.0f)),
                                  kHomeIcon, look::kCardRaised, look::kInk);
  menu.onClick.subscribe(presenter, [&presenter] { presenter.GoToMenu(); });
  Button& retry = look::pillButton(c, "RetryButton", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 62.0f), Vec2(200.0f, 76.0f)),
                                   "RETRY", 30.0f, look::kGo, look::kInk, kRetryIcon);
  retry.onClick.subscribe(presenter, [&presenter] { presenter.RetryStage(); });
  Button& settings = look::iconButton(c, "SettingsButton", Place::at(Vec2(0.5f, 0.0f), Vec2(160.0f, 62.0f), Vec2(76.0f)),
                                      kGearIcon, look::kCardRaised, look::kInk);
  settings.onClick.subscribe(presenter, [&presenter] { presenter.OpenSettings(); });
}

void buildContinueOffer(World& world, Transform& canvas, velora::GameOverUIPresenter& presenter) {
  GameObject& root = element(canvas, "ContinueOffer", Place::fill());
  auto& popup = root.addComponent<velora::ContinueRunAdPopup>();
  popup.presenter = presenter;
  GameObject& blur = element(root.transform(), "Blur", Place::fill());
  auto& blurImage = image(blur, Color(1.0f, 1.0f, 1.0f, 0.0f));
  blurImage.setMaterial(makeMaterial(Shader::unlit));
  popup.backgroundBlur = blurImage;
  GameObject& dim = element(root.transform(), "Dim", Place::fill());
  popup.backgroundColor = image(dim, look::kDim);

  GameObject& card = panel(root.transform(), "Popup", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 380.0f)), look::kCard,
                           kPanelSprite);
  popup.popup = engine::ui::rectOf(card);
  Transform& c = card.transform();
  label(c, "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -56.0f), Vec2(400.0f, 50.0f)), "KEEP DRIFTING?", 36.0f,
        look::kInk, TextAnchor::middleCenter, true);
  label(c, "Line1", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -108.0f), Vec2(400.0f, 30.0f)), "Watch an advertisement and",
        21.0f, look::kMuted);
  label(c, "Line2", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -136.0f), Vec2(400.0f, 30.0f)), "go on from where you crashed",
        21.0f, look::kMuted);
  Button& yes = look::pillButton(c, "ContinueButton", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 172.0f), Vec2(320.0f, 76.0f)),
                                 "CONTINUE", 30.0f, look::kGo, look::kInk, kAdIcon);
  popup.yesButton = yes;
  popup.progressSlider = timeBar(c, "TimeLeft", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 116.0f), Vec2(320.0f, 8.0f)),
                                 look::kGo);
  Button& no = button(c, "NoThanksButton", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 56.0f), Vec2(220.0f, 50.0f)), "No thanks",
                      22.0f, Color(1.0f, 1.0f, 1.0f, 0.10f), look::kMuted, kPanelSmallSprite);
  popup.noButton = no;
  // Hidden until the screen shows: nothing of it takes touches before.
  blur.setActive(false);
  dim.setActive(false);
  card.setActive(false);
  (void)world;
}

} // namespace

void buildGameOverScreen(World& world) {
  addGameScreenSprites(world.module<engine::ui::Interface>());
  GameObject& canvas = engine::ui::createCanvas(world, "GameOverUI", 20, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<engine::ui::OrientationScaler>();
  auto& presenter = canvas.addComponent<velora::GameOverUIPresenter>();
  auto& view = canvas.addComponent<velora::GameOverUIView>();
  view.presenter = presenter;
  buildCard(canvas.transform(), presenter, view);
  buildContinueOffer(world, canvas.transform(), presenter);
}

} // namespace content
