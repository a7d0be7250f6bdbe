#pragma once
// The desktop's advertising service: the game's own full-screen card, with a
// clear "Advertisement" label, a countdown and a close control. Closing it before
// the countdown has run out is a skip; after, the showing is complete. A
// placement is ready a little after it is asked for, and again after each
// showing (when the advertising system asks). The banner is a strip along the
// bottom of the screen. Everything runs on real time, so a paused game waits.
#include "services/IAdService.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace velora {

struct DesktopAdServiceSettings {
  /// The look of the card and the banner (content, never freed during play); null: the kit's own.
  const engine::ui::Theme* theme = nullptr;
  /// s from Initialize to its answer.
  float initialiseSeconds = 0.25f;
  /// s from Load to the placement being ready.
  float loadSeconds = 1.5f;
  /// s the card counts down before the reward is earned.
  float countdownSeconds = 5.0f;
  /// The card shows over every game canvas but under the scene change's panel.
  int cardSortingOrder = 990;
  int bannerSortingOrder = 980;
  /// Canvas units of the banner strip's height.
  float bannerHeight = 64.0f;
  /// Every showing fails (the service could not show), for tests and trials.
  bool failShows = false;
};

class DesktopAdService : public engine::WithSettings<engine::Component, DesktopAdServiceSettings>, public IAdService {
public:

  void Initialize(std::string_view gameId, bool testMode, IAdListener& listener) override;
  void Load(std::string_view placement, IAdListener& listener) override;
  void Show(std::string_view placement, IAdListener& listener) override;
  void SetBannerPosition(BannerPosition position) override { _bannerPosition = position; }
  void ShowBanner(std::string_view placement) override;
  void HideBanner() override;

  bool IsShowing() const { return _card.get() != nullptr; }
  bool IsBannerShown() const;
  /// s left on the card's countdown (0 when none shows).
  float CountdownLeft() const { return _card.get() ? _countdown : 0.0f; }
  /// The card's close control, while it shows.
  engine::ui::Button* CloseButton() const { return _closeButton.get(); }

  void update() override;
  void onDestroy() override;

private:
  struct Pending {
    enum class Kind { initialised, loaded } kind;
    std::string placement;
    double due = 0.0;
  };
  void BuildCard();
  void CloseCard();
  void RefreshCountdown();
  void BuildBanner();

  IAdListener* _listener = nullptr;
  std::vector<Pending> _pending;
  std::vector<std::string> _loaded;
  double _clock = 0.0;
  std::string _showing;
  float _countdown = 0.0f;
  int _shownSeconds = -1;
  BannerPosition _bannerPosition = BannerPosition::bottomCenter;
  engine::Handle<engine::GameObject> _card, _banner;
  engine::Handle<engine::ui::Button> _closeButton;
  engine::Handle<engine::ui::Text> _countdownText, _closeText;
  engine::Handle<engine::ui::Image> _progress;
};

} // namespace velora
