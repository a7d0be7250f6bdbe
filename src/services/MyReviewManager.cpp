/*
 * Decides when to ask the player for a review by counting visits to the menu scene. The count is
 * read from the preferences at start-up, raised on each change to the menu and written back, so it
 * carries over between runs. Once it passes minMenuVisits, a request goes to the review service,
 * and its answer launches the flow.
 */
#include "services/MyReviewManager.h"

#include "app/MySceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

namespace velora {

std::string_view ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InvalidHandle: return "InvalidHandle";
    case ReviewErrorCode::Unknown: return "Unknown";
  }
  return "Unknown";
}

void MyReviewManager::AwakeSystem() {
  MySceneManager& scenes = MySceneManager::Require(world());
  _service = nullptr;
  for (const auto& c : gameObject().components())
    if (auto* s = dynamic_cast<IReviewService*>(c.get())) {
      _service = s;
      break;
    }
  if (!_service) engine::log::error("MyReviewManager: no review service; the game will never ask for a review");
  auto* prefs = world().findModule<engine::Preferences>();
  // Read before subscribing, so the first scene change adds to the stored count. Without
  // preferences, counting starts from 0.
  menuVisitCount = prefs ? prefs->getInt(kVisitCountKey, 0) : 0;
  scenes.onSceneChange.subscribe(*this, [this] { OnSceneChange(); });
}

void MyReviewManager::OnSceneChange() {
  const MySceneManager* scenes = MySceneManager::Instance(world());
  if (!scenes || engine::toLower(scenes->ActiveSceneName()) != "menu") return;
  menuVisitCount += 1;
  // With minMenuVisits at 3, the fourth visit makes 4, asks and leaves 1, so the next request
  // comes three visits later. The count drops whether or not the review succeeds.
  if (menuVisitCount > minMenuVisits) {
    AttemptReview();
    menuVisitCount -= minMenuVisits;
  }
  StoreCount();
}

void MyReviewManager::AttemptReview() {
  engine::log::info("Requesting Android review");
  if (!_service) return;
  _service->RequestReviewFlow([this](ReviewErrorCode error, PlayReviewInfo info) {
    if (error != ReviewErrorCode::NoError) {
      engine::log::error("Problem with review: " + std::string(ToString(error)));
      return;
    }
    // Stored before the launch, because a service may answer before LaunchReviewFlow returns, and
    // that answer clears it again on success and failure alike.
    playReviewInfo = info;
    _service->LaunchReviewFlow(info, [this](ReviewErrorCode launchError) {
      playReviewInfo.reset();
      if (launchError != ReviewErrorCode::NoError)
        engine::log::error("Problem with review: " + std::string(ToString(launchError)));
    });
  });
}

void MyReviewManager::StoreCount() {
  if (auto* prefs = world().findModule<engine::Preferences>()) {
    prefs->setInt(kVisitCountKey, menuVisitCount);
    prefs->save();
  }
}

void MyReviewManager::onDestroy() {
  if (instantiated) StoreCount();
}

} // namespace velora
