/*
 * Stands in for an advertising network by means of a clock and a queue. Requests to initialise or
 * load become entries with a due time, and update answers those that are due through the listener
 * given last. A loaded placement waits in a list until Show spends it, builds the card and starts
 * the countdown, which update then runs down. Closing the card reports completed or skipped by
 * what is left of that countdown. The card's handle doubles as the showing state, while the banner
 * is a separate canvas built on first use.
 */
#include "services/DesktopAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace velora {

using engine::Color;
using engine::Vec2;
using engine::ui::Build;
using engine::ui::ButtonRole;
using engine::ui::PanelRole;
using engine::ui::Piece;
using engine::ui::TextRole;

// Nothing is answered here. The entry waits for update, so the caller has returned before
// OnInitializationComplete runs.
void DesktopAdService::Initialize(std::string_view, bool, IAdListener& listener) {
  _listener = &listener;
  _pending.push_back({Pending::Kind::initialised, {}, _clock + initialiseSeconds});
}

// A placement that is already loaded may be asked for again: it gets another answer, but update
// keeps a single entry for it in _loaded.
void DesktopAdService::Load(std::string_view placement, IAdListener& listener) {
  _listener = &listener;
  _pending.push_back({Pending::Kind::loaded, std::string(placement), _clock + loadSeconds});
}

void DesktopAdService::Show(std::string_view placement, IAdListener& listener) {
  _listener = &listener;
  auto loaded = std::find(_loaded.begin(), _loaded.end(), placement);
  // The failShows switch, a placement that is not loaded and a card already up each refuse the
  // showing, and the listener hears of it before Show returns. A loaded placement stays in
  // _loaded, so a refusal does not use it up.
  if (failShows || loaded == _loaded.end() || IsShowing()) {
    listener.OnShowFailure(placement, loaded == _loaded.end() ? AdError::notReady : AdError::internalError,
                           IsShowing() ? "another advertisement is showing" : "the advertisement could not be shown");
    return;
  }
  // One load pays for one showing. The iterator is still valid because the list has not changed
  // since the search.
  _loaded.erase(loaded);
  _showing = std::string(placement);
  // These must be set before BuildCard, which ends by drawing the countdown. The -1 equals no
  // number of seconds left, so the new card's texts are sure to be written.
  _countdown = countdownSeconds;
  _shownSeconds = -1;
  BuildCard();
  listener.OnShowStart(placement);
}

void DesktopAdService::update() {
  // Unscaled time keeps the answers and the countdown independent of the game's time scale.
  const float dt = time().unscaledDeltaTime();
  _clock += dt;
  // Answers due now; an answer may queue more (a load after initialising).
  for (std::size_t i = 0; i < _pending.size();) {
    // With the default times, an Initialize at clock 0 is answered in the first frame at or past
    // 0.25 s, and a Load made inside that answer falls due 1.5 s after that frame's clock.
    if (_pending[i].due > _clock) {
      ++i;
      continue;
    }
    // The entry is taken out before the listener is called, because the call may push onto
    // _pending and move its storage. i stays where it is, since erase shifts the next entry into
    // this slot.
    Pending p = std::move(_pending[i]);
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (!_listener) continue;
    if (p.kind == Pending::Kind::initialised) {
      _listener->OnInitializationComplete();
    } else {
      // Listed before the listener is told, so a Show made from inside OnAdLoaded finds the
      // placement.
      if (std::find(_loaded.begin(), _loaded.end(), p.placement) == _loaded.end()) _loaded.push_back(p.placement);
      _listener->OnAdLoaded(p.placement);
    }
  }
  if (IsShowing()) {
    // Stopping at exactly 0 matters: the "Reward earned!" text and the watched test in CloseCard
    // both depend on reaching it.
    _countdown = std::max(0.0f, _countdown - dt);
    RefreshCountdown();
  }
}

void DesktopAdService::RefreshCountdown() {
  // Rounded up, so 4.2 s left reads as 5 and 0.1 s as 1. Zero appears only when the countdown has
  // really run out, in step with what CloseCard reports.
  const int seconds = static_cast<int>(std::ceil(_countdown));
  // The bar moves every frame: with 5 s in all and 2 s left it is 1 - 2/5 = 0.6 full. A countdown
  // of zero length skips the division and shows a full bar.
  if (auto* bar = _progress.get())
    bar->setFillAmount(countdownSeconds > 0.0f ? 1.0f - _countdown / countdownSeconds : 1.0f);
  // The texts change only with the whole second, so the other frames stop here.
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (auto* t = _countdownText.get())
    t->setText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!");
  if (auto* t = _closeText.get()) t->setText(seconds > 0 ? "Skip" : "Close");
}

void DesktopAdService::CloseCard() {
  // The close button and the back key both lead here; a second call after the card has gone does
  // nothing.
  if (!IsShowing()) return;
  const bool watched = _countdown <= 0.0f;
  // The showing is fully cleared before the listener is told, because the listener may call Load
  // or Show at once, and a Show would be refused while _card is still set.
  const std::string placement = std::move(_showing);
  _showing.clear();
  world().destroy(*_card.get());
  _card = nullptr;
  if (_listener)
    _listener->OnShowComplete(placement, watched ? AdShowCompletionState::completed : AdShowCompletionState::skipped);
}

namespace {
const engine::ui::Theme& ThemeOr(const engine::ui::Theme* theme) {
  // Built on first use and kept until the program ends, so the returned reference stays valid.
  static const engine::ui::Theme kitLook;
  return theme ? *theme : kitLook;
}
} // namespace

void DesktopAdService::BuildCard() {
  const engine::ui::Theme& theme = ThemeOr(this->theme);
  engine::ui::ScreenOptions options;
  options.sortingOrder = cardSortingOrder;
  // Full screen and opaque to touches: nothing of the game is pressed through it.
  options.backdrop = Color(0.02f, 0.03f, 0.06f, 0.94f);
  Build screen = Build::screen(world(), theme, "AdvertisementCard", options);
  engine::GameObject& canvas = screen.wholeScreen().object();
  canvas.transform().setParent(&transform(), false);
  _card = canvas;

  Build card = screen.panel("Card");
  card.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  card.rect().setSizeDelta(Vec2(460.0f, 760.0f));
  card.column(14.0f).pad(24.0f, 24.0f, 24.0f, 28.0f).fitHeight();

  Build top = card.box("Top").row(12.0f).height(48.0f);
  Build tag = top.panel("AdvertisementTag", PanelRole::raised).width(190.0f);
  tag.text("Advertisement", TextRole::heading)->setFontSize(19.0f);
  top.space();
  Piece<engine::ui::Button> close = top.button("Skip", {}, ButtonRole::quiet).width(120.0f);
  close.object().setName("AdCloseButton");
  close->onClick.subscribe(*this, [this] { CloseCard(); });
  _closeButton = close.get();
  // The button's text is a child object. Its handle is kept so that RefreshCountdown can turn
  // "Skip" into "Close" once the reward is earned.
  for (engine::Transform* child : close.object().transform().children())
    if (auto* label = child->gameObject().getComponent<engine::ui::Text>()) _closeText = *label;

  // The advertisement itself: one of the game's own.
  Build art = card.panel("Art", PanelRole::raised).height(440.0f);
  art.object().getComponent<engine::ui::Image>()->setColor(Color(0.98f, 0.45f, 0.20f, 1.0f));
  Build sun = art.box("Sun");
  sun.rect().setAnchors(Vec2(0.5f, 0.70f), Vec2(0.5f, 0.70f));
  sun.rect().setSizeDelta(Vec2(150.0f));
  sun.object().addComponent<engine::ui::Image>().setColor(Color(1.0f, 0.86f, 0.35f, 1.0f));
  sun.object().getComponent<engine::ui::Image>()->setSprite(
      screen.world().module<engine::ui::Interface>().findSprite(theme.sprites.circle));
  Build road = art.panel("Road", PanelRole::field);
  // Anchored along the whole bottom edge with the pivot on it: a width delta of 0 means the full
  // width of the art, and the 64 units of height grow upwards.
  road.rect().setAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
  road.rect().setPivot(Vec2(0.5f, 0.0f));
  road.rect().setSizeDelta(Vec2(0.0f, 64.0f));
  road.rect().setAnchoredPosition(Vec2(0.0f));
  road.object().getComponent<engine::ui::Image>()->setColor(Color(0.14f, 0.12f, 0.18f, 1.0f));
  Build lane = road.box("Lane").fill().row(22.0f).align(engine::ui::TextAnchor::middleCenter);
  if (auto* g = lane.object().getComponent<engine::ui::LayoutGroup>()) g->childForceExpandHeight = false; // thin dashes
  for (int i = 0; i < 5; ++i) lane.image("", Color(1.0f, 0.95f, 0.85f, 0.9f)).size(40.0f, 6.0f);
  Piece<engine::ui::Text> title = art.text("VELORA", TextRole::title);
  title.rect().setAnchors(Vec2(0.5f, 0.42f), Vec2(0.5f, 0.42f));
  title.rect().setSizeDelta(Vec2(400.0f, 76.0f));
  title->setFontSize(66.0f);
  Piece<engine::ui::Text> line = art.text("New stage: the canyon at sunset", TextRole::label);
  line.rect().setAnchors(Vec2(0.5f, 0.29f), Vec2(0.5f, 0.29f));
  line.rect().setSizeDelta(Vec2(400.0f, 36.0f));

  Piece<engine::ui::Text> countdown = card.text("", TextRole::title).height(40.0f);
  countdown->setFontSize(28.0f);
  countdown->setColor(theme.buttons.primary.fill);
  _countdownText = countdown.get();
  card.text("Watch to the end for the reward", TextRole::caption).height(24.0f);
  Build track = card.panel("Track", PanelRole::field).height(10.0f);
  Piece<engine::ui::Image> bar = track.image("", theme.buttons.primary.fill);
  bar.object().setName("Progress");
  bar.fill();
  bar->setPreserveAspect(false);
  bar->setType(engine::ui::ImageType::filled);
  bar->setFillMethod(engine::ui::FillMethod::horizontal);
  bar->setFillAmount(0.0f);
  _progress = bar.get();

  // Keys and a pad reach the close control; Escape or B is the same as closing.
  if (engine::ui::FocusScope* scope = screen.focusScope()) {
    scope->firstSelected = close.get();
    scope->onBack.subscribe(*this, [this] { CloseCard(); });
  }
  // Fills in the texts and the bar now, so the card does not wait for the next update with an
  // empty countdown.
  RefreshCountdown();
}

void DesktopAdService::ShowBanner(std::string_view) {
  // Built once; later calls only switch the same object on again after HideBanner.
  if (!_banner.get()) BuildBanner();
  if (engine::GameObject* b = _banner.get()) b->setActive(true);
}

void DesktopAdService::HideBanner() {
  if (engine::GameObject* b = _banner.get()) b->setActive(false);
}

bool DesktopAdService::IsBannerShown() const {
  const engine::GameObject* b = _banner.get();
  return b && b->activeSelf();
}

void DesktopAdService::BuildBanner() {
  const engine::ui::Theme& theme = ThemeOr(this->theme);
  engine::ui::ScreenOptions options;
  options.sortingOrder = bannerSortingOrder;
  options.navigable = false;
  Build screen = Build::screen(world(), theme, "AdvertisementBanner", options);
  engine::GameObject& canvas = screen.wholeScreen().object();
  canvas.transform().setParent(&transform(), false);
  _banner = canvas;
  // The position is read only while the strip is being built, so SetBannerPosition has to come
  // before the first ShowBanner.
  const bool top = _bannerPosition == BannerPosition::topCenter;
  Build strip = screen.panel("Strip", PanelRole::field);
  // Anchors and pivot share one y, which keeps the strip inside the screen: at 1 it hangs down
  // from the top edge, at 0 it stands on the bottom edge. The x anchors 0 and 1 stretch it over
  // the full width.
  strip.rect().setAnchors(Vec2(0.0f, top ? 1.0f : 0.0f), Vec2(1.0f, top ? 1.0f : 0.0f));
  strip.rect().setPivot(Vec2(0.5f, top ? 1.0f : 0.0f));
  strip.rect().setSizeDelta(Vec2(0.0f, bannerHeight));
  strip.rect().setAnchoredPosition(Vec2(0.0f));
  strip.object().getComponent<engine::ui::Image>()->setColor(Color(0.08f, 0.09f, 0.14f, 0.96f));
  strip.row(12.0f).pad(12.0f, 12.0f, 8.0f, 8.0f).align(engine::ui::TextAnchor::middleCenter);
  Build tag = strip.panel("Tag", PanelRole::raised).width(48.0f);
  tag.text("Ad", TextRole::heading)->setFontSize(16.0f);
  strip.text("Velora: every stage, one road that never ends", TextRole::label).grow();
}

// With the listener gone, an entry still queued or a card still open has nobody to report to;
// update and CloseCard both check for that.
void DesktopAdService::onDestroy() { _listener = nullptr; }

} // namespace velora
