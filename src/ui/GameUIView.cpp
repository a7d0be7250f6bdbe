/*
 * Keeps a copy of the latest record and turns it into texts, alphas, active flags and transforms.
 * Update only stores the data; update and lateUpdate do the drawing and return early until a first
 * record has arrived. start has to run before them, since it reads the graph's designed alpha and
 * prepares the bonus rows. Numbers are compared with the ones on show before their texts are
 * written, while the two container fades and the curve's angle move a step toward their targets
 * each frame.
 */
#include "ui/GameUIView.h"

#include "ui/GameUIBonusView.h"
#include "ui/SteeringSlider.h"
#include "ui/TextPop.h"
#include "ui/UISlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velora {

namespace {
void SetActive(engine::GameObject* o, bool active) {
  if (o && o->activeSelf() != active) o->setActive(active);
}
} // namespace

void GameUIView::start() {
  // Made in code, the view is wired after it was created: read what it was given here.
  if (UISlide* slide = _container.get()) slide->gameObject().setActive(true);
  // AngleGraphAlpha scales this value, so it has to be read before update first writes the group's
  // alpha.
  if (engine::ui::CanvasGroup* g = _angleGraphGroup.get()) _angleGraphFullAlpha = g->alpha;
  if (GameUIBonusView* prototype = _gameUIBonusPrototype.get()) prototype->gameObject().setActive(false);
  MakeBonusRows(static_cast<std::size_t>(std::max(0, _bonusRowsMadeAhead)));
  for (const auto& row : _gameUIBonusViews)
    if (GameUIBonusView* r = row.get()) r->SetActive(false);
  if (engine::ui::Canvas* canvas = _multiplierCanvas.get())
    if (auto* rendering = world().findModule<engine::Rendering>())
      if (engine::Camera* camera = rendering->mainCamera()) canvas->worldCamera = camera;
}

// Grows the row list to count by copying the prototype under the same parent. The list never
// shrinks; update hides the surplus. Without a prototype no rows are made.
void GameUIView::MakeBonusRows(std::size_t count) {
  GameUIBonusView* prototype = _gameUIBonusPrototype.get();
  if (!prototype) return;
  engine::Transform* parent = prototype->transform().parent();
  while (_gameUIBonusViews.size() < count) {
    engine::GameObject& row = world().instantiate(prototype->gameObject(), parent);
    row.setActive(true);
    _gameUIBonusViews.emplace_back(row.getComponent<GameUIBonusView>());
  }
}

void GameUIView::Update(const GameUIData& data) {
  _data = data;
  _set = true;
}

void GameUIView::Show() {
  if (UISlide* slide = _container.get()) slide->SlideToCenter();
}

void GameUIView::Hide() {
  if (UISlide* slide = _container.get()) slide->SlideToTop();
}

// With fade angles of 30 and 35, an angle of 32.5 or -32.5 gives s = 0.5 and so half the full
// alpha.
float GameUIView::AngleGraphAlpha(float angleDegrees) const {
  const float s = engine::math::inverseLerp(_angleGraphFadeAngleStart, _angleGraphFadeAngleEnd, std::fabs(angleDegrees));
  return _angleGraphFullAlpha * (1.0f - s);
}

void GameUIView::FormatAngle(float angleDegrees, std::string& out) {
  char text[24];
  // Dropping the sign before rounding down makes -32.6 read 32, not 33; the two escaped bytes are
  // the degree sign in UTF-8.
  std::snprintf(text, sizeof text, "%d\xC2\xB0", static_cast<int>(std::floor(std::fabs(angleDegrees))));
  out.assign(text);
}

// shown holds the last value written and stays as it is when text is null, so a text that turns up
// later still gets its value.
template <class T>
void GameUIView::SetText(engine::ui::Text* text, int value, int& shown, T format) {
  if (!text || value == shown) return;
  shown = value;
  text->setText(format(value));
}

void GameUIView::update() {
  if (!_set) return;
  const GameUIData& d = _data;
  const float dt = time().deltaTime();
  engine::ui::CanvasGroup* worldGroup = _worldUIContainer.get();
  if (worldGroup) {
    const engine::Vec3 scale(d.WorldUIScale);
    if (worldGroup->transform().localScale() != scale) worldGroup->transform().setLocalScale(scale);
  }
  for (const auto& item : _nonMinimalisticItems) SetActive(item.get(), !d.HideAllExceptScore);
  SetActive(_wrongWayIndicator.get(), d.WrongWay);
  SetActive(_highScoreImage.get(), d.NewHighScore);
  // Each frame covers a share of the gap that is left: with speed 1 and dt = 0.02, alpha goes 0,
  // 0.02, 0.0396, slowing toward its target.
  if (worldGroup)
    worldGroup->alpha = engine::math::lerp(worldGroup->alpha, d.ShowScoreAndMultiplier ? 1.0f : 0.0f,
                                           dt * _worldUIContainerFadeSpeed);
  char buffer[24];
  SetText(_scoreText.get(), d.CurrentScore, _shownScore, [&](int v) {
    std::snprintf(buffer, sizeof buffer, "%d", v);
    return std::string_view(buffer);
  });
  if (SteeringSlider* slider = _steeringSlider.get())
    slider->UpdateParameters(d.ShowSteeringFeedback, d.SteeringFeedbackOrigin, d.SteeringFeedbackWidth, d.SteeringValue);
  SetText(_multiplierText.get(), static_cast<int>(std::floor(d.Multiplier)), _shownMultiplier, [&](int v) {
    std::snprintf(buffer, sizeof buffer, "x%d", v);
    return std::string_view(buffer);
  });
  if (engine::ui::Image* fill = _multiplierFillCircle.get(); fill && fill->fillAmount() != d.MultiplierProgress)
    fill->setFillAmount(d.MultiplierProgress);
  if (engine::ui::CanvasGroup* g = _angleIndicatorContainer.get())
    g->alpha = engine::math::lerp(g->alpha, d.ShowAngle ? 1.0f : 0.0f, dt * _angleContainerFadeSpeed);
  // Compares whole degrees without sign, so going from 32.6 to -32.9 rewrites nothing.
  SetText(_angleText.get(), static_cast<int>(std::floor(std::fabs(d.VelocityAngleSignedDegrees))), _shownAngle, [&](int) {
    FormatAngle(d.VelocityAngleSignedDegrees, _scratch);
    return std::string_view(_scratch);
  });
  if (engine::ui::CanvasGroup* g = _angleGraphGroup.get()) g->alpha = AngleGraphAlpha(d.VelocityAngleSignedDegrees);

  MakeBonusRows(d.Bonuses.size());
  // Runs over every row, not just the used ones, so rows left from a frame with more bonuses are
  // hidden.
  for (std::size_t i = 0; i < _gameUIBonusViews.size(); ++i) {
    GameUIBonusView* row = _gameUIBonusViews[i].get();
    if (!row) continue;
    row->SetActive(i < d.Bonuses.size());
    if (i < d.Bonuses.size()) row->Set(d.Bonuses[i]);
  }
  if (d.AppliedBonusThisFrame)
    if (TextPop* pop = _scoreTextPopper.get()) pop->Pop();
}

void GameUIView::lateUpdate() {
  if (!_set) return;
  const GameUIData& d = _data;
  if (engine::ui::Canvas* canvas = _multiplierCanvas.get()) {
    engine::Transform& t = canvas->transform();
    t.setPosition(d.CarPosition);
    // A zero-length direction gives no rotation, so the canvas keeps the one it had.
    if (glm::length(d.CarForwards) > 1e-5f) t.setRotation(engine::math::lookRotation(d.CarForwards));
  }
  if (engine::GameObject* curve = _angleCurve.get()) {
    engine::Transform& t = curve->transform();
    engine::Vec3 e = engine::math::eulerAngles(t.localRotation());
    // Angles wrap, and -10 may be read back as 350; lerpAngle takes the short way round where a
    // plain lerp would swing through nearly a full turn.
    e.z = engine::math::lerpAngle(e.z, d.VelocityAngleSignedDegrees, time().deltaTime() * _angleGraphLerpSpeed);
    t.setLocalRotation(engine::math::euler(e));
  }
  // Behind the car's rear; the world canvas's units are metres about the car's origin.
  if (engine::ui::CanvasGroup* g = _angleIndicatorContainer.get()) {
    // A height of 0.5 and a rear offset of 2 give (0, 0.5, -2); the anchored position takes x and
    // y, the local position also brings in z.
    const engine::Vec3 at(0.0f, _angleIndicatorHeight, -d.CarRearOffset);
    if (auto* rect = g->getComponent<engine::ui::RectTransform>(); rect && rect->anchoredPosition() != engine::Vec2(at))
      rect->setAnchoredPosition(engine::Vec2(at));
    if (g->transform().localPosition() != at) g->transform().setLocalPosition(at);
  }
}

} // namespace velora
