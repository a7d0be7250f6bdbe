/*
 * Runs the continue offer from three values: show says whether it is open, timeLeftAlive counts it
 * down, and transitionState moves the visuals between 0 and 1. The presenter's OnShow opens it or,
 * if no offer is due, passes the focus on at once. Yes, No and the timeout go through Close, and
 * update then plays the way out.
 */
#include "ui/ContinueRunAdPopup.h"

#include "ui/GameOverUIPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace velora {

namespace {
void SetActive(engine::Component* c, bool active) {
  if (c && c->gameObject().activeSelf() != active) c->gameObject().setActive(active);
}
} // namespace

void ContinueRunAdPopup::start() {
  // Read before the first Apply, which overwrites the image's alpha with a fraction of this value.
  if (engine::ui::Image* bg = backgroundColor.get()) backgroundColorMaxAlpha = bg->color().w;
  if (engine::ui::Button* yes = yesButton.get()) yes->onClick.subscribe(*this, [this] { Yes(); });
  if (engine::ui::Button* no = noButton.get()) no->onClick.subscribe(*this, [this] { No(); });
  if (GameOverUIPresenter* p = presenter.get()) p->OnShow.subscribe(*this, [this] { OnScreenShown(); });
  Apply();
}

void ContinueRunAdPopup::OnScreenShown() {
  GameOverUIPresenter* p = presenter.get();
  if (p && p->CanWatchContinueRunAd()) {
    Show();
    return;
  }
  if (p) p->OnFocussed();
  show = false;
  timeLeftAlive = 0.0f;
  gameObject().setActive(false);
}

void ContinueRunAdPopup::Show() {
  show = true;
  timeLeftAlive = showTime;
}

void ContinueRunAdPopup::Yes() {
  if (!show) return;
  // Closing first clears show, so a second press during the advertisement does nothing.
  Close();
  if (GameOverUIPresenter* p = presenter.get())
    p->StartAd([this](bool success) {
      // Only a showing watched to its end continues the run.
      if (!success) return;
      if (GameOverUIPresenter* q = presenter.get()) q->ContinueRun();
    });
}

void ContinueRunAdPopup::No() {
  if (show) Close();
}

void ContinueRunAdPopup::Close() {
  // Only an open offer hands the focus on; a repeated Close would otherwise restart the
  // double-coins countdown.
  if (show)
    if (GameOverUIPresenter* p = presenter.get()) p->OnFocussed();
  show = false;
  timeLeftAlive = 0.0f;
}

void ContinueRunAdPopup::update() {
  const float dt = time().deltaTime();
  if (show) {
    // The clamp lands on exactly 0, which the next test relies on.
    timeLeftAlive = std::max(0.0f, timeLeftAlive - dt);
    if (timeLeftAlive == 0.0f) Close();
  }
  // Taken before the step below, so the parts stay active for the frame in which the fade-out
  // reaches 0.
  const bool visible = transitionState != 0.0f;
  SetActive(backgroundBlur.get(), visible);
  SetActive(backgroundColor.get(), visible);
  SetActive(popup.get(), visible);
  SetActive(noButton.get(), visible);
  // At 0.5 s and a frame of 0.1 s the step is 0.2, five frames in all; without a transition time
  // it jumps.
  const float step = transitionTime > 0.0f ? dt / transitionTime : 1.0f;
  transitionState = std::clamp(transitionState + (show ? step : -step), 0.0f, 1.0f);
  Apply();
}

void ContinueRunAdPopup::Apply() {
  const float v = easeCurve.evaluate(transitionState);
  if (engine::ui::Image* bg = backgroundColor.get()) bg->setAlpha(v * backgroundColorMaxAlpha);
  if (engine::ui::Image* blur = backgroundBlur.get())
    if (const auto& m = blur->material()) m->setInt("Radius", static_cast<int>(v * static_cast<float>(maxBlurRadius)));
  if (engine::ui::RectTransform* r = popup.get()) {
    // At v = 0 the anchor lies one parent height lower, (0.5, -0.5) by default, and at v = 1 in
    // place.
    const engine::Vec2 anchor = popupOnScreenAnchorPosition + (engine::Vec2(0.0f, -1.0f)) * (1.0f - v);
    if (anchor != r->anchorMin() || anchor != r->anchorMax()) r->setAnchors(anchor, anchor);
  }
  if (engine::ui::Slider* slider = progressSlider.get())
    slider->setValue(showTime > 0.0f ? 1.0f - timeLeftAlive / showTime : 1.0f);
}

} // namespace velora
