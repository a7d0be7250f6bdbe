#include "services/DesktopReviewService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/OrientationScaler.h"
#include "engine/ui/ScreenBuild.h"

namespace velora {

using namespace engine::ui::build;
using engine::Color;
using engine::Vec2;

void DesktopReviewService::RequestReviewFlow(std::function<void(ReviewErrorCode, PlayReviewInfo)> done) {
  _requests.push_back(std::move(done));
}

void DesktopReviewService::LaunchReviewFlow(const PlayReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
  if (info.id <= 0 || _prompt.get()) {
    done(info.id <= 0 ? ReviewErrorCode::InvalidHandle : ReviewErrorCode::InvalidRequest);
    return;
  }
  _launched = std::move(done);
  BuildPrompt();
}

void DesktopReviewService::update() {
  if (_requests.empty()) return;
  auto requests = std::move(_requests);
  _requests.clear();
  for (auto& r : requests) r(ReviewErrorCode::NoError, PlayReviewInfo{_nextId++});
}

void DesktopReviewService::Choose(int stars) {
  _lastChoice = stars;
  engine::log::info(stars > 0 ? "Review prompt: " + std::to_string(stars) + (stars == 1 ? " star" : " stars")
                              : std::string("Review prompt: not now"));
  if (engine::GameObject* p = _prompt.get()) world().destroy(*p);
  _prompt = nullptr;
  if (auto done = std::move(_launched)) done(ReviewErrorCode::NoError);
}

void DesktopReviewService::BuildPrompt() {
  engine::GameObject& canvas = engine::ui::createCanvas(world(), "ReviewPrompt", sortingOrder, Vec2(540.0f, 960.0f));
  canvas.transform().setParent(&transform(), false);
  canvas.addComponent<engine::ui::OrientationScaler>();
  _prompt = canvas;
  panel(canvas.transform(), "Dim", Place::fill(), Color(0.0f, 0.0f, 0.0f, 0.55f));
  engine::GameObject& card = panel(canvas.transform(), "Card", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 300.0f)),
                                   Color(0.11f, 0.13f, 0.21f, 1.0f), "panel");
  engine::Transform& c = card.transform();
  const Color ink{0.96f, 0.97f, 1.0f, 1.0f};
  label(c, "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -56.0f), Vec2(400.0f, 50.0f)), "Enjoying Velora?", 34.0f, ink,
        engine::ui::TextAnchor::middleCenter, true);
  label(c, "Ask", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f), Vec2(400.0f, 30.0f)), "Tap a star to rate the game",
        19.0f, Color(0.70f, 0.74f, 0.82f, 1.0f));
  for (int i = 0; i < 5; ++i) {
    auto& star = button(c, "Star" + std::to_string(i + 1),
                        Place::at(Vec2(0.5f), Vec2(-150.0f + 75.0f * i, -10.0f), Vec2(64.0f)), "\u2605", 44.0f,
                        Color(1.0f, 1.0f, 1.0f, 0.08f), Color(1.0f, 0.78f, 0.22f, 1.0f), "panelSmall");
    star.onClick.subscribe(*this, [this, i] { Choose(i + 1); });
  }
  auto& later = button(c, "NotNow", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f), Vec2(200.0f, 52.0f)), "Not now", 22.0f,
                       Color(1.0f, 1.0f, 1.0f, 0.14f), ink, "panelSmall");
  later.onClick.subscribe(*this, [this] { Choose(0); });
}

} // namespace velora
