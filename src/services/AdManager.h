#pragma once
// The advertising system: starts the service, keeps one rewarded advertisement
// loaded, shows it on request and reports how the showing ended, and shows or
// hides the banner (hidden whenever the player enters a stage).
//
// Only a showing watched to its end rewards: onRewardedAdComplete carries true
// for it and false for a skip or another placement. After any showing, and after
// one that failed, the next rewarded advertisement is loaded, so the offers come
// back.
#include "app/GameSystem.h"
#include "services/IAdService.h"

#include "engine/core/Event.h"

#include <string>

namespace velora {

struct AdManagerSettings {
  std::string gameIdAndroid;
  std::string gameIdIOS;
  std::string storeBannerIdIOS = "Store_Banner";
  std::string storeBannerIdAndroid = "Store_Banner";
  std::string storeRewardIdAndroid = "Rewarded_Android";
  std::string storeRewardIdIOS = "Rewarded_iOS";
  bool verbose = false;
};

class AdManager : public engine::WithSettings<GameSystem<AdManager>, AdManagerSettings>, public IAdListener {
public:
  /// The identifiers in use, chosen at start-up.
  std::string gameId;
  std::string storeBannerId;
  std::string storeRewardId;
  /// A showing ended: true when it was watched to the end.
  engine::Event<bool> onRewardedAdComplete;
  bool rewardedLoaded = false;

  void ShowBanner();
  void HideBanner();
  bool IsRewardedReady() const { return rewardedLoaded; }
  void ShowRewarded();

  /// The service in use: the first component on this object that is one.
  IAdService* Service() const { return _service; }

  // IAdListener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(AdError error, std::string_view message) override;
  void OnAdLoaded(std::string_view placement) override;
  void OnAdFailedToLoad(std::string_view placement, AdError error, std::string_view message) override;
  void OnShowStart(std::string_view placement) override;
  void OnShowClick(std::string_view placement) override;
  void OnShowComplete(std::string_view placement, AdShowCompletionState state) override;
  void OnShowFailure(std::string_view placement, AdError error, std::string_view message) override;

protected:
  void AwakeSystem() override;

private:
  void OnSceneChange();
  void Info(const std::string& line) const;

  IAdService* _service = nullptr;
};

} // namespace velora
