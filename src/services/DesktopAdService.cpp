#include "services/DesktopAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationScaler.h"
#include "engine/ui/ScreenBuild.h"

#include <algorithm>
#include <cmath>

namespace velora {

using namespace engine::ui::build;
using engine::Color;
using engine::Vec2;

namespace {
const Color kInk{0.96f, 0.97f, 1.0f, 1.0f};
const Color kMuted{0.70f, 0.74f, 0.82f, 1.0f};
const Color kAccent{1.0f, 0.62f, 0.18f, 1.0f};
} // namespace

void DesktopAdService::Initialize(std::string_view, bool, IAdListener& listener) {
  _listener = &listener;
  _pending.push_back({Pending::Kind::initialised, {}, _clock + initialiseSeconds});
}

void DesktopAdService::Load(std::string_view placement, IAdListener& listener) {
  _listener = &listener;
  _pending.push_back({Pending::Kind::loaded, std::string(placement), _clock + loadSeconds});
}

void DesktopAdService::Show(std::string_view placement, IAdListener& listener) {
  _listener = &listener;
  auto loaded = std::find(_loaded.begin(), _loaded.end(), placement);
  if (failShows || loaded == _loaded.end() || IsShowing()) {
    listener.OnShowFailure(placement, loaded == _loaded.end() ? AdError::notReady : AdError::internalError,
                           IsShowing() ? "another advertisement is showing" : "the advertisement could not be shown");
    return;
  }
  _loaded.erase(loaded);
  _showing = std::string(placement);
  _countdown = countdownSeconds;
  _shownSeconds = -1;
  BuildCard();
  listener.OnShowStart(placement);
}

void DesktopAdService::update() {
  const float dt = time().unscaledDeltaTime();
  _clock += dt;
  // Answers due now; an answer may queue more (a load after initialising).
  for (std::size_t i = 0; i < _pending.size();) {
    if (_pending[i].due > _clock) {
      ++i;
      continue;
    }
    Pending p = std::move(_pending[i]);
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (!_listener) continue;
    if (p.kind == Pending::Kind::initialised) {
      _listener->OnInitializationComplete();
    } else {
      if (std::find(_loaded.begin(), _loaded.end(), p.placement) == _loaded.end()) _loaded.push_back(p.placement);
      _listener->OnAdLoaded(p.placement);
    }
  }
  if (IsShowing()) {
    _countdown = std::max(0.0f, _countdown - dt);
    RefreshCountdown();
  }
}

void DesktopAdService::RefreshCountdown() {
  const int seconds = static_cast<int>(std::ceil(_countdown));
  if (auto* bar = _progress.get())
    bar->setFillAmount(countdownSeconds > 0.0f ? 1.0f - _countdown / countdownSeconds : 1.0f);
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (auto* t = _countdownText.get())
    t->setText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!");
  if (auto* t = _closeText.get()) t->setText(seconds > 0 ? "Skip" : "Close");
}

void DesktopAdService::CloseCard() {
  if (!IsShowing()) return;
  const bool watched = _countdown <= 0.0f;
  const std::string placement = std::move(_showing);
  _showing.clear();
  world().destroy(*_card.get());
  _card = nullptr;
  if (_listener)
    _listener->OnShowComplete(placement, watched ? AdShowCompletionState::completed : AdShowCompletionState::skipped);
}

void DesktopAdService::BuildCard() {
  engine::World& w = world();
  engine::GameObject& canvas =
      engine::ui::createCanvas(w, "AdvertisementCard", cardSortingOrder, Vec2(540.0f, 960.0f), 0.0f);
  canvas.transform().setParent(&transform(), false);
  canvas.addComponent<engine::ui::OrientationScaler>();
  _card = canvas;
  engine::Transform& root = canvas.transform();
  // Full screen and opaque to touches: nothing of the game is pressed through it.
  panel(root, "Backdrop", Place::fill(), Color(0.02f, 0.03f, 0.06f, 0.94f));
  engine::GameObject& card =
      panel(root, "Card", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(460.0f, 760.0f)), Color(0.10f, 0.12f, 0.20f, 1.0f),
            "panel");
  engine::Transform& c = card.transform();
  engine::GameObject& tag =
      panel(c, "AdvertisementTag", Place::at(Vec2(0.0f, 1.0f), Vec2(24.0f, -24.0f), Vec2(190.0f, 40.0f), Vec2(0.0f, 1.0f)),
            Color(1.0f, 1.0f, 1.0f, 0.14f), "panelSmall");
  label(tag.transform(), "Label", Place::fill(6.0f), "Advertisement", 20.0f, kInk, engine::ui::TextAnchor::middleCenter,
        true);
  engine::ui::Button& close =
      button(c, "AdCloseButton", Place::at(Vec2(1.0f), Vec2(-24.0f, -24.0f), Vec2(120.0f, 48.0f), Vec2(1.0f)), "Skip", 22.0f,
             Color(1.0f, 1.0f, 1.0f, 0.18f), kInk, "panelSmall");
  close.onClick.subscribe(*this, [this] { CloseCard(); });
  _closeButton = close;
  _closeText = close.gameObject().transform().children().front()->gameObject().getComponent<engine::ui::Text>();

  // The advertisement itself: one of the game's own.
  engine::GameObject& art = panel(c, "Art", {Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.5f), Vec2(0.0f, 30.0f),
                                             Vec2(-48.0f, -300.0f)},
                                  Color(0.98f, 0.45f, 0.20f, 1.0f), "panel");
  engine::Transform& a = art.transform();
  panel(a, "Sun", Place::at(Vec2(0.5f, 0.70f), Vec2(0.0f), Vec2(150.0f)), Color(1.0f, 0.86f, 0.35f, 1.0f), "circle");
  panel(a, "Road", {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 56.0f)},
        Color(0.14f, 0.12f, 0.18f, 1.0f), "panel");
  label(a, "Title", Place::at(Vec2(0.5f, 0.42f), Vec2(0.0f), Vec2(400.0f, 70.0f)), "VELORA", 64.0f, kInk,
        engine::ui::TextAnchor::middleCenter, true);
  label(a, "Line", Place::at(Vec2(0.5f, 0.29f), Vec2(0.0f), Vec2(400.0f, 40.0f)), "New stage: the canyon at sunset", 22.0f,
        kInk);

  _countdownText = label(c, "Countdown", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 110.0f), Vec2(400.0f, 44.0f)), "", 28.0f,
                         kAccent, engine::ui::TextAnchor::middleCenter, true);
  label(c, "Hint", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 72.0f), Vec2(400.0f, 30.0f)), "Watch to the end for the reward",
        18.0f, kMuted);
  panel(c, "Track", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 36.0f), Vec2(400.0f, 10.0f)), Color(1.0f, 1.0f, 1.0f, 0.15f),
        "panelSmall");
  engine::GameObject& bar =
      panel(c, "Progress", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 36.0f), Vec2(400.0f, 10.0f)), kAccent);
  auto& fill = *bar.getComponent<engine::ui::Image>();
  fill.setType(engine::ui::ImageType::filled);
  fill.setFillMethod(engine::ui::FillMethod::horizontal);
  fill.setFillAmount(0.0f);
  fill.raycastTarget = false;
  _progress = fill;
  RefreshCountdown();
}

void DesktopAdService::ShowBanner(std::string_view) {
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
  engine::GameObject& canvas =
      engine::ui::createCanvas(world(), "AdvertisementBanner", bannerSortingOrder, Vec2(540.0f, 960.0f), 0.0f);
  canvas.transform().setParent(&transform(), false);
  canvas.addComponent<engine::ui::OrientationScaler>();
  _banner = canvas;
  const bool top = _bannerPosition == BannerPosition::topCenter;
  engine::GameObject& strip = panel(canvas.transform(), "Strip",
                                    {Vec2(0.0f, top ? 1.0f : 0.0f), Vec2(1.0f, top ? 1.0f : 0.0f),
                                     Vec2(0.5f, top ? 1.0f : 0.0f), Vec2(0.0f), Vec2(0.0f, bannerHeight)},
                                    Color(0.08f, 0.09f, 0.14f, 0.96f));
  engine::Transform& s = strip.transform();
  engine::GameObject& tag =
      panel(s, "Tag", Place::at(Vec2(0.0f, 0.5f), Vec2(12.0f, 0.0f), Vec2(44.0f, 26.0f), Vec2(0.0f, 0.5f)),
            Color(1.0f, 1.0f, 1.0f, 0.16f), "panelSmall");
  label(tag.transform(), "Label", Place::fill(2.0f), "Ad", 16.0f, kInk, engine::ui::TextAnchor::middleCenter, true);
  label(s, "Text", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(34.0f, 0.0f), Vec2(-92.0f, 0.0f)},
        "Velora: every stage, one road that never ends", 18.0f, kInk);
}

void DesktopAdService::onDestroy() { _listener = nullptr; }

} // namespace velora
