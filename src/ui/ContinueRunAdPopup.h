#pragma once
// The offer to continue a crashed long run after a rewarded advertisement: it
// rises into place when the screen shows, counts down showTime seconds, and
// closes by itself; closing hands the player's attention back to the screen
// (the double-coins offer starts its own countdown then).
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace velora {

class GameOverUIPresenter;

struct ContinueRunAdPopupSettings {
  engine::Handle<GameOverUIPresenter> presenter;
  engine::Handle<engine::ui::RectTransform> popup;
  engine::Handle<engine::ui::Image> backgroundColor;
  /// Its material's "Radius" blurs what lies behind it.
  engine::Handle<engine::ui::Image> backgroundBlur;
  int maxBlurRadius = 4;
  /// s.
  float transitionTime = 0.5f;
  engine::Vec2 popupOnScreenAnchorPosition{0.5f, 0.5f};
  engine::Curve easeCurve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// s.
  float showTime = 5.0f;
  engine::Handle<engine::ui::Button> yesButton, noButton;
  engine::Handle<engine::ui::Slider> progressSlider;
};

class ContinueRunAdPopup : public engine::WithSettings<engine::Component, ContinueRunAdPopupSettings> {
public:
  float timeLeftAlive = 0.0f;
  float transitionState = 0.0f;
  bool show = false;
  float backgroundColorMaxAlpha = 1.0f;

  void Show();
  void Yes();
  void No();
  void Close();

  void start() override;
  void update() override;

private:
  void OnScreenShown();
  void Apply();
};

} // namespace velora
