/*
 * Builds the game-over canvas and wires it up. The presenter and the view sit on the whole-screen
 * object and must exist before the two builders run, since these store references to them.
 * buildCard lays out the summary, hands its texts to the view and connects the buttons to the
 * presenter, the run archive and the share manager; the presenter's OnShow and OnHide switch the
 * card's key focus on and off. buildContinueOffer then adds the offer with a popup component,
 * buttons and focus scope of its own.
 */
#include "content/ui/GameOverScreen.h"

#include "content/ui/GameSprites.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "ui/ContinueRunAdPopup.h"
#include "ui/FoldingSlot.h"
#include "ui/GameOverUIPresenter.h"
#include "ui/GameOverUIView.h"
#include "ui/GameOver_DoubleCoinsAdButton.h"
#include "ui/UISlide.h"
#include "replay/RunArchive.h"
#include "replay/RunRecorder.h"
#include "services/ShareManager.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"

namespace content {

using namespace engine;
using namespace engine::ui;
using UiImage = engine::ui::Image;

namespace {

/// The card's size as designed, with the double-coins offer; it closes up without it.
constexpr float kCardWidth = 460.0f;
// Only a starting height: the card is set to fit its content, so adding a row needs no change
// here.
constexpr float kCardHeight = 700.0f;
constexpr float kRowHeight = 30.0f;
// Shared by the offer's slot, its button and the fold, which have to agree for the card to close
// up by the right amount.
constexpr float kOfferHeight = 62.0f;

/// "Caption ........ value" across the card; returns the value.
Text& statRow(Build& card, const char* name, const char* caption, const Color& valueColor) {
  // The value has a fixed width and the caption takes the rest, so the numbers line up from row to
  // row. On this card that is 460 - 56 of padding = 404, less the gap of 8 and the value's 150,
  // which leaves 246 for the caption.
  Build row = card.box(name).row(8.0f).height(kRowHeight);
  row.text(caption, TextRole::label, TextAnchor::middleLeft).grow()->setColor(row.theme().colors.inkMuted);
  Piece<Text> value = row.text("0", TextRole::heading, TextAnchor::middleRight).width(150.0f);
  value->setFontSize(22.0f);
  value->setColor(valueColor);
  return value.get();
}

/// A thin bar that empties as an offer's time runs out, along the bottom of its parent.
Slider& timeBar(Build& parent, const char* name, const Color& color, float inset, float y) {
  Build bar = parent.panel(name, PanelRole::field);
  RectTransform& r = bar.rect();
  // Anchored to both bottom corners, the bar follows its parent's width, and the negative size
  // delta takes the inset off each side. In the 404 wide double-coins button an inset of 22 gives
  // a bar of 404 - 44 = 360. The pivot is on the lower edge, so y = 6 puts the bar between 6 and
  // 12 above the bottom.
  r.setAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
  r.setPivot(Vec2(0.5f, 0.0f));
  r.setSizeDelta(Vec2(-2.0f * inset, 6.0f));
  r.setAnchoredPosition(Vec2(0.0f, y));
  bar.free();
  bar.object().getComponent<UiImage>()->setColor(Color(0.0f, 0.0f, 0.0f, 0.3f));
  // The bar can lie on top of a button, so neither it nor its fill may catch the pointer, or
  // presses there would miss the button.
  bar.object().getComponent<UiImage>()->raycastTarget = false;
  Build fill = bar.panel("Fill", PanelRole::field).fill();
  fill.object().getComponent<UiImage>()->setColor(color);
  fill.object().getComponent<UiImage>()->raycastTarget = false;
  auto& slider = bar.object().addComponent<Slider>();
  slider.fillRect = fill.rect();
  // For display only: it can't be dragged, and the keys pass it by on their way between the
  // buttons.
  slider.setInteractable(false);
  slider.focusable = false;
  return slider;
}

/// Shares the run on screen as a challenge: its stage, its road's seed and its score.
void shareThisRun(engine::World& world, const velora::RunSummary& summary) {
  // Stage and seed come from the recorder in the scene, the score from the summary passed in.
  // Without a recorder or a share manager the press does nothing.
  const velora::RunRecorder* recorder = world.findObjectOfType<velora::RunRecorder>();
  velora::ShareManager* share = velora::ShareManager::Instance(world);
  if (!recorder || !share) return;
  share->ShareChallenge({recorder->stage, recorder->seed, summary.Score.GetValue()});
}

// Hands the piece back, so that a button can be named and sized in one expression.
Piece<Button> named(Piece<Button> b, const char* name) {
  b.object().setName(name);
  return b;
}

// Builds the card from top to bottom, so the order of the calls is the order on screen, and gives
// the view each text it needs as it goes. The texts start at "0" as placeholders. The scope it
// returns is switched off until the presenter's OnShow.
FocusScope& buildCard(Build& screen, velora::GameOverUIPresenter& presenter, velora::GameOverUIView& view) {
  const Theme& theme = screen.theme();
  const GameInk& ink = veloraInk();
  Build card = screen.panel("GameOverPanel");
  RectTransform& r = card.rect();
  r.setAnchors(Vec2(0.5f), Vec2(0.5f));
  r.setPivot(Vec2(0.5f));
  // The designed size until the first layout, so the slide knows how far is out of sight.
  r.setSizeDelta(Vec2(kCardWidth, kCardHeight));
  r.setAnchoredPosition(Vec2(0.0f));
  card.column(6.0f).pad(28.0f, 28.0f, 22.0f, 24.0f).fitHeight();
  auto& slide = card.object().addComponent<velora::UISlide>();
  // The y of -1 starts the card below its resting place, so it comes in from the bottom.
  slide.startPosition = {0.0f, -1.0f};
  view.container = slide;

  Piece<Text> title = card.text("RUN OVER", TextRole::heading).height(30.0f);
  title->setColor(theme.colors.inkMuted);
  Piece<Text> score = card.text("0", TextRole::title).height(72.0f);
  score->setFontSize(66.0f);
  view.score = score.get();
  // The sign's place is kept whether it shows or not, so the card reads the same every run.
  Build signSlot = card.box("NewHighScoreSlot").height(34.0f);
  Build sign = signSlot.panel("NewHighScoreSign", PanelRole::raised);
  sign.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  sign.rect().setSizeDelta(Vec2(190.0f, 34.0f));
  sign.object().getComponent<UiImage>()->setColor(theme.buttons.primary.fill);
  sign.text("NEW BEST!", TextRole::heading)->setFontSize(20.0f);
  // The view gets the sign and not the slot around it: hiding the slot would take its 34 units out
  // of the column and shift the rows below.
  view.newHighScoreSign = sign.object();

  view.oldHighScore = statRow(card, "OldHighScore", "Best before", theme.colors.ink);
  view.distanceTravelled = statRow(card, "Distance", "Distance", theme.colors.ink);
  view.duration = statRow(card, "Duration", "Time", theme.colors.ink);
  Build rule = card.box("Rule").height(2.0f);
  rule.object().addComponent<UiImage>().setColor(Color(1.0f, 1.0f, 1.0f, 0.12f));
  view.driftsCoinCount = statRow(card, "DriftCoins", "Drift coins", ink.coin);
  view.tricksCoinCount = statRow(card, "TrickCoins", "Trick coins", ink.coin);
  view.highScoreBonusCoins = statRow(card, "HighScoreBonus", "New best bonus", ink.coin);

  // Coins earned, big, with the undoubled total struck through beside it once doubled.
  Build earned = card.panel("Earned", PanelRole::raised).row(8.0f).pad(16.0f, 14.0f, 0.0f, 0.0f).height(64.0f);
  earned.text("Coins earned", TextRole::heading, TextAnchor::middleLeft).grow()->setFontSize(21.0f);
  Piece<Text> undoubled = earned.text("0", TextRole::heading).width(70.0f);
  undoubled->setFontSize(22.0f);
  undoubled->setColor(theme.colors.inkMuted);
  undoubled.object().setName("Undoubled");
  view.totalCoinsEarnedNoMultiplier = undoubled.get();
  // A child of the undoubled text, so hiding that text below hides the line as well.
  Build line = undoubled.inside().panel("Strikethrough", PanelRole::field);
  line.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  line.rect().setSizeDelta(Vec2(40.0f, 3.0f));
  line.object().getComponent<UiImage>()->setColor(ink.warning);
  view.strikethrough = line.rect();
  undoubled.visible(false);
  Piece<Text> total = earned.text("0", TextRole::title, TextAnchor::middleRight).width(110.0f);
  total->setFontSize(34.0f);
  total->setColor(ink.coin);
  view.totalCoinsEarned = total.get();
  earned.image(kCoinIcon).width(38.0f);

  Build wallet = card.box("Wallet").row(8.0f).height(kRowHeight);
  wallet.text("Your coins", TextRole::label, TextAnchor::middleLeft).grow()->setColor(theme.colors.inkMuted);
  Piece<Text> coins = wallet.text("0", TextRole::heading, TextAnchor::middleRight).width(150.0f);
  coins->setFontSize(20.0f);
  view.totalCoinCount = coins.get();

  // The double-coins offer: a wide button with a bar that empties; as it folds
  // away the card closes up over its place.
  Build offer = card.box("DoubleCoins").height(kOfferHeight);
  auto& doubler = offer.object().addComponent<velora::GameOver_DoubleCoinsAdButton>();
  doubler.presenter = presenter;
  Piece<Button> doubleButton = named(offer.button("DOUBLE COINS", kAdIcon, ButtonRole::secondary), "DoubleCoinsButton");
  doubleButton.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  // The 56 is the card's left and right padding, 28 each, so the button is as wide as the rows;
  // change it along with pad() above. The slot has no row or column layout, so the button keeps
  // this size of its own.
  doubleButton.rect().setSizeDelta(Vec2(kCardWidth - 56.0f, kOfferHeight));
  doubler.button = doubleButton.get();
  doubler.contentContainer = doubleButton.object();
  Build inside = doubleButton.inside();
  doubler.timeLeftSlider = timeBar(inside, "TimeLeft", theme.colors.ink, 22.0f, 6.0f);
  // Only the button is hidden. The offer component and the fold sit on the slot around it, which
  // has to stay active for them to work.
  doubleButton.visible(false);
  auto& fold = offer.object().addComponent<velora::FoldingSlot>();
  fold.content = doubleButton.object();
  fold.height = kOfferHeight;

  // Menu, retry, settings.
  Build buttons = card.box("Buttons").row(12.0f).height(64.0f);
  // The two icon buttons are 64 wide and retry takes what is left: 404 - 128 - 24 of gaps = 252.
  Piece<Button> menu = named(buttons.iconButton(kHomeIcon, ButtonRole::quiet), "MenuButton").width(64.0f);
  menu->onClick.subscribe(presenter, [&presenter] { presenter.GoToMenu(); });
  Piece<Button> retry = named(buttons.button("RETRY", kRetryIcon, ButtonRole::primary), "RetryButton").grow();
  retry->onClick.subscribe(presenter, [&presenter] { presenter.RetryStage(); });
  Piece<Button> settings = named(buttons.iconButton(kGearIcon, ButtonRole::quiet), "SettingsButton").width(64.0f);
  settings->onClick.subscribe(presenter, [&presenter] { presenter.OpenSettings(); });

  // Watch the run again, or dare a friend to its road.
  Build more = card.box("More").row(12.0f).height(40.0f);
  // A reference, so the lambdas below capture the World itself and not a local that ends with this
  // function. The same goes for presenter, which lives on the canvas this card belongs to.
  engine::World& world = card.world();
  Piece<Button> watch = named(more.button("WATCH REPLAY", kPlayIcon, ButtonRole::secondary), "WatchReplayButton").grow();
  watch->onClick.subscribe(presenter, [&world] {
    // Looked up at each press, not while building, and a missing archive makes the press do
    // nothing.
    if (velora::RunArchive* archive = velora::RunArchive::Instance(world)) archive->WatchThisRun();
  });
  Piece<Button> dare = named(more.button("CHALLENGE A FRIEND", {}, ButtonRole::quiet), "ShareChallengeButton").grow();
  // The summary is read at the press, because the run's score isn't known when the screen is
  // built.
  dare->onClick.subscribe(presenter, [&world, &presenter] { shareThisRun(world, presenter.GetRunSummary()); });

  // Keys and a pad walk the card while it is up; Escape or B goes to the menu.
  auto& scope = card.object().addComponent<FocusScope>();
  scope.ring = theme.focus;
  scope.firstSelected = retry.get();
  scope.onBack.subscribe(presenter, [&presenter] { presenter.GoToMenu(); });
  // Off until OnShow. The screen is built before the card is shown, and an enabled scope would
  // already take the keys then, with Escape leading to the menu.
  scope.setEnabled(false);
  // The callbacks hold a handle and check it at each call, so an event that comes after the scope
  // is gone does nothing.
  Handle<FocusScope> walked(scope);
  presenter.OnShow.subscribe(scope, [walked] {
    if (FocusScope* s = walked.get()) s->setEnabled(true);
  });
  presenter.OnHide.subscribe(scope, [walked] {
    if (FocusScope* s = walked.get()) s->setEnabled(false);
  });
  return scope;
}

// Builds the offer's backdrop and popup and hands the parts to the ContinueRunAdPopup on the root.
// The yes and no buttons get no click handler here; they are passed to the popup component, and
// only the back key is wired directly.
void buildContinueOffer(Build& screen, velora::GameOverUIPresenter& presenter) {
  const Theme& theme = screen.theme();
  // Starts from the whole screen so that the blur and the dim reach the edges; only the card goes
  // inside the safe area.
  Build root = screen.wholeScreen().box("ContinueOffer").fill();
  auto& popup = root.object().addComponent<velora::ContinueRunAdPopup>();
  popup.presenter = presenter;
  Build blur = root.box("Blur").fill();
  auto& blurImage = blur.object().addComponent<UiImage>();
  // White with an alpha of 0, so the backdrop can't be seen until its color is changed.
  blurImage.setColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
  // A new material for this image alone, so that changes to it don't show on other images.
  auto material = makeMaterial(Shader::transparent);
  material->name = "blurred backdrop";
  blurImage.setMaterial(material);
  popup.backgroundBlur = blurImage;
  Build dim = root.panel("Dim", PanelRole::scrim);
  popup.backgroundColor = *dim.object().getComponent<UiImage>();

  // Kept inside the safe area like the rest of the screen.
  Build safe = root.box("SafeArea").fill();
  safe.object().addComponent<SafeArea>();
  Build card = safe.panel("Popup");
  card.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  card.rect().setSizeDelta(Vec2(440.0f, 360.0f));
  card.column(10.0f).pad(28.0f, 28.0f, 26.0f, 24.0f).fitHeight();
  popup.popup = card.rect();
  card.text("KEEP DRIFTING?", TextRole::title).height(44.0f);
  Piece<Text> line = card.text("Watch an advertisement and go on from where you crashed", TextRole::body).height(52.0f);
  line->setColor(theme.colors.inkMuted);
  Piece<Button> yes = named(card.button("CONTINUE", kAdIcon, ButtonRole::primary), "ContinueButton").height(64.0f);
  popup.yesButton = yes.get();
  // timeBar anchors itself to the bottom of its parent, so it gets a slot of its own to hold its
  // place in the column. With y = 1 and a height of 6 it fills 1 to 7 of the slot's 8 units.
  Build barSlot = card.box("TimeLeftSlot").height(8.0f);
  popup.progressSlider = timeBar(barSlot, "TimeLeft", theme.buttons.primary.fill, 0.0f, 1.0f);
  Piece<Button> no = named(card.button("No thanks", {}, ButtonRole::quiet), "NoThanksButton").height(50.0f);
  popup.noButton = no.get();

  // The offer's keys: its two buttons; Escape or B declines.
  auto& scope = card.object().addComponent<FocusScope>();
  scope.ring = theme.focus;
  scope.firstSelected = yes.get();
  Handle<velora::ContinueRunAdPopup> offer(popup);
  scope.onBack.subscribe(popup, [offer] {
    if (velora::ContinueRunAdPopup* p = offer.get()) p->No();
  });
  // Hidden until the screen shows: nothing of it takes touches before.
  blur.visible(false);
  // Just the blur, the dim and the card are switched off. The root stays active, and with it the
  // popup component that has the references to them.
  dim.visible(false);
  card.visible(false);
}

} // namespace

FocusScope& buildGameOverScreen(World& world) {
  // Before anything is built, because the buttons below refer to their icons by name.
  addGameScreenSprites(world.module<Interface>());
  const Theme& theme = veloraTheme();
  ScreenOptions options;
  // Below the pause overlay, which uses 30.
  options.sortingOrder = 20;
  options.navigable = false; // its card and the offer walk their own buttons while they show
  Build screen = Build::screen(world, theme, "GameOverUI", options);
  GameObject& canvas = screen.wholeScreen().object();
  auto& presenter = canvas.addComponent<velora::GameOverUIPresenter>();
  auto& view = canvas.addComponent<velora::GameOverUIView>();
  view.presenter = presenter;
  FocusScope& scope = buildCard(screen, presenter, view);
  buildContinueOffer(screen, presenter);
  return scope;
}

} // namespace content
