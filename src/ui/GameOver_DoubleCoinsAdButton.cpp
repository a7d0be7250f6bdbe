/*
 * Shows the double-coins offer while the presenter allows it and runs its countdown. UpdateUI
 * re-evaluates visibility, and onFocussed starts the timer that update uses for the slider, the
 * fold and the final hiding. A press starts the advertisement, and its result comes back through
 * OnAdCompleted.
 */
#include "ui/GameOver_DoubleCoinsAdButton.h"

#include "audio/UISounds.h"
#include "ui/GameOverUIPresenter.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace velora {

void GameOver_DoubleCoinsAdButton::start() {
  GameOverUIPresenter* p = presenter.get();
  if (!p) return;
  p->UpdateUI.subscribe(*this, [this] { Refresh(); });
  p->onFocussed.subscribe(*this, [this] { OnFocus(); });
  if (engine::ui::Button* b = button.get()) b->onClick.subscribe(*this, [this] { OnPress(); });
}

void GameOver_DoubleCoinsAdButton::SetShown(bool shown) {
  if (engine::ui::Button* b = button.get(); b && b->gameObject().activeSelf() != shown) b->gameObject().setActive(shown);
}

void GameOver_DoubleCoinsAdButton::Refresh() {
  const GameOverUIPresenter* p = presenter.get();
  SetShown(p && p->CanWatchDoubleCoinsAd());
}

void GameOver_DoubleCoinsAdButton::OnFocus() {
  // Each focus restarts the full countdown.
  timerStarted = true;
  timeAlive = 0.0f;
  Refresh();
}

void GameOver_DoubleCoinsAdButton::OnPress() {
  GameOverUIPresenter* p = presenter.get();
  // Checked again, since the advertisement may have become unavailable after the button was shown.
  if (!p || !p->CanWatchDoubleCoinsAd()) return;
  p->StartAd([this](bool success) { OnAdCompleted(success); });
  // If the showing fails, the presenter's UpdateUI can bring the button back through Refresh.
  SetShown(false);
}

void GameOver_DoubleCoinsAdButton::OnAdCompleted(bool success) {
  // A skip or an unfinished showing earns nothing.
  if (!success) return;
  if (GameOverUIPresenter* p = presenter.get()) p->DoubleRunCoins();
  if (UISounds* sounds = UISounds::Instance(world())) sounds->PlaySound(UISound::coinAdComplete);
  onAdWatchedSuccess.invoke();
  invoke([this] { onAdWatchedSuccessDelayed.invoke(); }, onAdWatchedDelayedDelay);
}

void GameOver_DoubleCoinsAdButton::update() {
  if (!timerStarted) return;
  timeAlive += time().deltaTime();
  if (engine::ui::Slider* s = timeLeftSlider.get())
    s->setValue(maxTimeAlive > 0.0f ? 1.0f - timeAlive / maxTimeAlive : 0.0f);
  // The fold's progress: with 5 s and 0.5 s it is 0 up to 5 s, 0.5 at 5.25 s and 1 from 5.5 s on.
  const float h = engine::math::clamp01(hideAnimationTime > 0.0f ? (timeAlive - maxTimeAlive) / hideAnimationTime : 1.0f);
  if (engine::GameObject* content = contentContainer.get()) {
    engine::Transform& t = content->transform();
    const engine::Vec3 scale(hideAnimationWidthScale.evaluate(h), hideAnimationHeightScale.evaluate(h), t.localScale().z);
    if (scale != t.localScale()) t.setLocalScale(scale);
  }
  // Repeats on later updates, so a Refresh cannot revive an expired offer for long.
  if (timeAlive > maxTimeAlive + hideAnimationTime) SetShown(false);
}

} // namespace velora
