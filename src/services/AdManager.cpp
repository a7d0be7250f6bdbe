/*
 * Links the game to the advertising service that sits on the same object. At start-up it picks
 * that service and initialises it with itself as listener; the answer to that asks for the banner
 * and the rewarded placement. rewardedLoaded is the gate for a showing: a load of the rewarded
 * placement opens it, a request to show closes it, and the end or failure of a rewarded showing
 * asks for the next load. Scene changes are watched only to take the banner away.
 */
#include "services/AdManager.h"

#include "app/MySceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace velora {

// The views point at string literals, so they stay valid for the whole run. The last return is
// reached only by a value outside the enumerators.
std::string_view ToString(AdError error) {
  switch (error) {
    case AdError::internalError: return "internalError";
    case AdError::notReady: return "notReady";
    case AdError::noFill: return "noFill";
    case AdError::invalidArgument: return "invalidArgument";
    case AdError::timeout: return "timeout";
  }
  return "unknown";
}

void AdManager::Info(const std::string& line) const {
  if (verbose) engine::log::info(line);
}

void AdManager::AwakeSystem() {
  MySceneManager& scenes = MySceneManager::Require(world());
  Info("Starting ad manager");
  gameId = gameIdAndroid;
  storeBannerId = storeBannerIdAndroid;
  storeRewardId = storeRewardIdAndroid;
  rewardedLoaded = false;
  _service = nullptr;
  for (const auto& c : gameObject().components())
    if (auto* s = dynamic_cast<IAdService*>(c.get())) {
      // The first match in component order wins; a second service on the object is ignored.
      _service = s;
      break;
    }
  if (!_service) engine::log::error("AdManager: no advertising service; there will be no advertisements");
  else _service->Initialize(gameId, false, *this);
  // Subscribed even without a service, since HideBanner checks for one itself.
  scenes.onSceneChange.subscribe(*this, [this] { OnSceneChange(); });
}

void AdManager::ShowBanner() {
  if (!_service) return;
  _service->SetBannerPosition(BannerPosition::bottomCenter);
  _service->ShowBanner(storeBannerId);
}

void AdManager::HideBanner() {
  if (_service) _service->HideBanner();
}

void AdManager::ShowRewarded() {
  // A request with nothing loaded ends here without raising onRewardedAdComplete, so a caller that
  // waits for the event should ask IsRewardedReady first.
  if (!rewardedLoaded || !_service) return;
  // Cleared before the call because a service may report failure before Show returns, and so that
  // a second press cannot ask for the same advertisement twice.
  rewardedLoaded = false;
  _service->Show(storeRewardId, *this);
}

void AdManager::OnInitializationComplete() {
  Info("Ads Initialized");
  _service->SetBannerPosition(BannerPosition::bottomCenter);
  _service->Load(storeBannerId, *this);
  _service->Load(storeRewardId, *this);
}

void AdManager::OnInitializationFailed(AdError error, std::string_view message) {
  engine::log::error("Loading Ad Failed: " + std::string(message) + "\n" + std::string(ToString(error)));
}

void AdManager::OnAdLoaded(std::string_view placement) {
  Info("Loaded Ad: " + std::string(placement));
  if (placement == storeRewardId) rewardedLoaded = true;
}

void AdManager::OnAdFailedToLoad(std::string_view placement, AdError, std::string_view) {
  engine::log::error("Failed to load: " + std::string(placement));
}

void AdManager::OnShowStart(std::string_view placement) { Info("Started showing Ad: " + std::string(placement)); }

void AdManager::OnShowClick(std::string_view placement) { Info("Ad clicked: " + std::string(placement)); }

void AdManager::OnShowComplete(std::string_view placement, AdShowCompletionState state) {
  const bool rewarded = placement == storeRewardId;
  if (rewarded && state == AdShowCompletionState::completed) {
    Info("Rewarded Ad complete");
    onRewardedAdComplete.invoke(true);
  } else {
    // A skip earns nothing.
    Info("Other Ad complete");
    onRewardedAdComplete.invoke(false);
  }
  // The load comes after the event, so handlers of onRewardedAdComplete still see rewardedLoaded
  // as false.
  if (rewarded && _service) _service->Load(storeRewardId, *this);
}

void AdManager::OnShowFailure(std::string_view placement, AdError error, std::string_view message) {
  engine::log::error("Ads show failure\n" + std::string(placement) + "\n" + std::string(ToString(error)) + "\n" +
                     std::string(message));
  // No completion, but the next showing must have something to show.
  if (placement == storeRewardId && _service) _service->Load(storeRewardId, *this);
}

void AdManager::OnSceneChange() {
  const MySceneManager* scenes = MySceneManager::Instance(world());
  if (!scenes) return;
  const std::string name = engine::toLower(scenes->ActiveSceneName());
  // The name is lowered first, so "Menu" matches too. With a second scene loaded on top the count
  // is 2 and the banner stays as it is.
  if (name != "menu" && name != "settings" && world().loadedScenes().size() == 1) HideBanner();
}

} // namespace velora
