/*
 * Runs the two-step review flow inside the game. Requests are queued and granted by update, each
 * with a fresh id, and a launch with such an id puts up the prompt and keeps the caller's
 * callback. Whatever the player picks ends in Choose, which notes the choice, removes the prompt
 * and then calls that callback. The prompt's handle tells whether a flow is open, so there is one
 * at a time.
 */
#include "services/DesktopReviewService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"

namespace velora {

using engine::Vec2;
using engine::ui::Build;
using engine::ui::ButtonRole;
using engine::ui::PanelRole;
using engine::ui::Piece;
using engine::ui::TextRole;

void DesktopReviewService::RequestReviewFlow(std::function<void(ReviewErrorCode, PlayReviewInfo)> done) {
  _requests.push_back(std::move(done));
}

void DesktopReviewService::LaunchReviewFlow(const PlayReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
  // Granted ids start at 1, so a default PlayReviewInfo with id 0 is refused as InvalidHandle. A
  // valid id while a prompt is up gives InvalidRequest. Either refusal calls done before this
  // method returns.
  if (info.id <= 0 || _prompt.get()) {
    done(info.id <= 0 ? ReviewErrorCode::InvalidHandle : ReviewErrorCode::InvalidRequest);
    return;
  }
  _launched = std::move(done);
  BuildPrompt();
}

void DesktopReviewService::update() {
  if (_requests.empty()) return;
  // The list is moved out first, so a callback that makes a new request adds to the emptied member
  // and not to the vector being walked; that request is answered on the next update.
  auto requests = std::move(_requests);
  _requests.clear();
  for (auto& r : requests) r(ReviewErrorCode::NoError, PlayReviewInfo{_nextId++});
}

// Takes 1 to 5 for stars and 0 for "Not now". The caller gets NoError in both cases, so only
// LastChoice tells them apart.
void DesktopReviewService::Choose(int stars) {
  _lastChoice = stars;
  engine::log::info(stars > 0 ? "Review prompt: " + std::to_string(stars) + (stars == 1 ? " star" : " stars")
                              : std::string("Review prompt: not now"));
  if (engine::GameObject* p = _prompt.get()) world().destroy(*p);
  _prompt = nullptr;
  // Called last, with the prompt already cleared, so the callback may launch another flow without
  // being refused.
  if (auto done = std::move(_launched)) done(ReviewErrorCode::NoError);
}

void DesktopReviewService::BuildPrompt() {
  static const engine::ui::Theme kitLook;
  const engine::ui::Theme& look = theme ? *theme : kitLook;
  engine::ui::ScreenOptions options;
  options.sortingOrder = sortingOrder;
  options.backdrop = look.colors.scrim; // dims the game and takes its touches
  Build screen = Build::screen(world(), look, "ReviewPrompt", options);
  engine::GameObject& canvas = screen.wholeScreen().object();
  canvas.transform().setParent(&transform(), false);
  _prompt = canvas;
  Build card = screen.panel("Card");
  card.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  card.rect().setSizeDelta(Vec2(440.0f, 300.0f));
  card.column(12.0f).pad(28.0f, 28.0f, 26.0f, 26.0f).fitHeight();
  card.text("Enjoying Velora?", TextRole::title).height(46.0f);
  card.text("Tap a star to rate the game", TextRole::label).height(28.0f)->setColor(look.colors.inkMuted);
  Build stars = card.box("Stars").row(10.0f).align(engine::ui::TextAnchor::middleCenter).height(64.0f);
  for (int i = 0; i < 5; ++i) {
    Piece<engine::ui::Button> star = stars.button("\u2605", {}, ButtonRole::quiet).width(64.0f);
    star.object().setName("Star" + std::to_string(i + 1));
    // The star glyph is the button's own label, a child object, so its size and colour are set
    // there.
    for (engine::Transform* child : star.object().transform().children())
      if (auto* label = child->gameObject().getComponent<engine::ui::Text>()) {
        label->setFontSize(40.0f);
        label->setColor(engine::color::hex(0xFFCF3A));
      }
    // i is captured by value, so each button keeps its own number: the first has i = 0, is named
    // Star1 and calls Choose(1).
    star->onClick.subscribe(*this, [this, i] { Choose(i + 1); });
  }
  Piece<engine::ui::Button> later = card.button("Not now", {}, ButtonRole::quiet).height(52.0f);
  later.object().setName("NotNow");
  later->onClick.subscribe(*this, [this] { Choose(0); });
  // Keys walk the stars; Escape or B is "Not now".
  if (engine::ui::FocusScope* scope = screen.focusScope()) scope->onBack.subscribe(*this, [this] { Choose(0); });
}

} // namespace velora
