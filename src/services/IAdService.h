#pragma once
// The advertising service as the game uses it: start it, load a placement, show
// it, and a banner at the bottom of the screen. Every answer comes later, on the
// main thread, through the listener given with the call. A phone's service and
// the desktop's card both sit behind this.
#include <string>
#include <string_view>

namespace velora {

enum class AdShowCompletionState { completed, skipped, unknown };
enum class BannerPosition { bottomCenter, topCenter };

/// The errors' names ("internalError") appear in the log.
enum class AdError { internalError, notReady, noFill, invalidArgument, timeout };
std::string_view ToString(AdError error);

class IAdListener {
public:
  virtual ~IAdListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdError error, std::string_view message) = 0;
  virtual void OnAdLoaded(std::string_view placement) = 0;
  virtual void OnAdFailedToLoad(std::string_view placement, AdError error, std::string_view message) = 0;
  virtual void OnShowStart(std::string_view placement) = 0;
  virtual void OnShowClick(std::string_view placement) = 0;
  virtual void OnShowComplete(std::string_view placement, AdShowCompletionState state) = 0;
  virtual void OnShowFailure(std::string_view placement, AdError error, std::string_view message) = 0;
};

class IAdService {
public:
  virtual ~IAdService() = default;
  virtual void Initialize(std::string_view gameId, bool testMode, IAdListener& listener) = 0;
  virtual void Load(std::string_view placement, IAdListener& listener) = 0;
  virtual void Show(std::string_view placement, IAdListener& listener) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view placement) = 0;
  /// Hides the banner without destroying it.
  virtual void HideBanner() = 0;
};

} // namespace velora
