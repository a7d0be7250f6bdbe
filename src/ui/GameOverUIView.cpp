/*
 * Displays the run summary it pulls from the presenter; it keeps no copy between refreshes. start
 * subscribes to the presenter's events: OnShow slides the panel in and fills it, UpdateUI fills it
 * again, for instance after the coins were doubled, and OnHide slides it out. Text handles that
 * are not set are skipped.
 */
#include "ui/GameOverUIView.h"

#include "records/RunSummary.h"
#include "ui/GameOverUIPresenter.h"
#include "ui/UISlide.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace velora {

std::string GameOverUIView::DistanceText(float km, const engine::ui::NumberLocale& locale) {
  return engine::ui::formatNumber(km, "N1", locale) + " km";
}

std::string GameOverUIView::DurationText(float seconds) {
  // A negative duration reads "0m 0s".
  const double s = std::max(0.0, static_cast<double>(seconds));
  const long minutes = static_cast<long>(std::floor(s / 60.0));
  // Both parts are rounded down, so 59.9 s gives "0m 59s" and the seconds never reach 60.
  const long rest = static_cast<long>(std::floor(std::fmod(s, 60.0)));
  return std::to_string(minutes) + "m " + std::to_string(rest) + "s";
}

void GameOverUIView::start() {
  GameOverUIPresenter* p = presenter.get();
  if (!p) return;
  p->OnShow.subscribe(*this, [this] { Show(); });
  p->OnHide.subscribe(*this, [this] { Hide(); });
  p->UpdateUI.subscribe(*this, [this] { Refresh(); });
}

void GameOverUIView::Show() {
  if (UISlide* slide = container.get()) slide->SlideToCenter();
  Refresh();
}

void GameOverUIView::Hide() {
  if (UISlide* slide = container.get()) slide->SlideToBottom();
}

void GameOverUIView::Refresh() {
  GameOverUIPresenter* p = presenter.get();
  if (!p) return;
  // One snapshot feeds all the fields, so they agree with each other.
  const RunSummary s = p->GetRunSummary();
  auto set = [](const engine::Handle<engine::ui::Text>& h, const std::string& text) {
    if (engine::ui::Text* t = h.get()) t->setText(text);
  };
  auto whole = [](long long v) { return engine::ui::formatNumber(v); };
  set(totalCoinCount, whole(s.NewCoinTotal()));
  set(distanceTravelled, DistanceText(s.DistanceTravelledKm, locale));
  set(duration, DurationText(s.Duration));
  set(score, whole(s.Score.GetValue()));
  set(oldHighScore, whole(s.OldHighScore.GetValue()));
  if (engine::GameObject* sign = newHighScoreSign.get()) sign->setActive(s.IsHighScoreNew());
  set(tricksCoinCount, "+" + whole(s.TrickBonusCoins.GetValue()));
  set(highScoreBonusCoins, "+" + whole(s.HighScoreBonusCoins.GetValue()));
  // The bonus text's parent is switched, so whatever else sits under it disappears along with a
  // bonus of 0.
  if (engine::ui::Text* t = highScoreBonusCoins.get())
    if (engine::Transform* parent = t->transform().parent()) parent->gameObject().setActive(s.HighScoreBonusCoins.GetValue() > 0);
  set(driftsCoinCount, "+" + whole(static_cast<long long>(s.CoinsEarnedNoBonus.GetValue()) - s.TrickBonusCoins.GetValue()));
  set(totalCoinsEarned, whole(s.CoinsEarnedTotal()));
  // Coins doubled earlier in the run and carried over count as well as a doubling on this screen.
  const bool doubled = s.DoubleCoinsAdBonus || s.AdBonusCoinsCarried.GetValue() != 0;
  if (engine::ui::Text* t = totalCoinsEarnedNoMultiplier.get()) {
    t->gameObject().setActive(doubled);
    if (doubled) {
      t->setText(whole(s.CoinsEarnedTotalNoMultiplier()));
      // The line sits on the number's centre (the text is centred) and spans it whole.
      if (engine::ui::RectTransform* line = strikethrough.get()) {
        // Has to follow setText, because the width is measured from the new text. A number 40 wide
        // gets a line of 46, which is 3 more on either side.
        line->setSizeDelta({t->preferredWidth() + 6.0f, line->sizeDelta().y});
        line->setAnchoredPosition({0.0f, 0.0f});
      }
    }
  }
}

} // namespace velora
