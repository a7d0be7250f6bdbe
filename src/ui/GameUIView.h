#pragma once
// Draws the HUD from the presenter's record and never reads the game itself: the
// score, the multiplier circle and the angle indicator on a world-space canvas
// that travels with the car, the bonus rows, the wrong-way sign, the
// new-high-score image and the steering feedback.
#include "ui/GameUIData.h"
#include "ui/IGameUIView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace velora {

class TextPop;
class UISlide;
class SteeringSlider;
class GameUIBonusView;

struct GameUIViewSettings {
  engine::Handle<engine::ui::Text> _scoreText;
  engine::Handle<TextPop> _scoreTextPopper;
  engine::Handle<UISlide> _container;
  engine::Handle<SteeringSlider> _steeringSlider;
  engine::Handle<engine::ui::CanvasGroup> _worldUIContainer;
  float _worldUIContainerFadeSpeed = 1.0f;
  std::vector<engine::Handle<engine::GameObject>> _nonMinimalisticItems;
  engine::Handle<engine::GameObject> _wrongWayIndicator;
  engine::Handle<engine::GameObject> _highScoreImage;
  engine::Handle<engine::ui::Text> _multiplierText;
  engine::Handle<engine::ui::Image> _multiplierFillCircle;
  engine::Handle<engine::ui::Canvas> _multiplierCanvas;
  engine::Handle<engine::GameObject> _angleCurve;
  engine::Handle<engine::ui::CanvasGroup> _angleGraphGroup;
  engine::Handle<engine::ui::Text> _angleText;
  float _angleGraphFadeAngleStart = 30.0f;
  float _angleGraphFadeAngleEnd = 35.0f;
  engine::Handle<engine::ui::CanvasGroup> _angleIndicatorContainer;
  float _angleGraphLerpSpeed = 1.0f;
  float _angleContainerFadeSpeed = 1.0f;
  float _angleIndicatorHeight = 0.5f;
  engine::Handle<GameUIBonusView> _gameUIBonusPrototype;
  /// Bonus rows made before the first frame, so that the first bonuses of a run
  /// show without rows being made during the run (more are made when needed).
  int _bonusRowsMadeAhead = 4;
};

class GameUIView : public engine::WithSettings<engine::Component, GameUIViewSettings>, public IGameUIView {
public:

  std::vector<engine::Handle<GameUIBonusView>> _gameUIBonusViews;
  float _angleGraphFullAlpha = 1.0f;
  GameUIData _data;
  bool _set = false;

  // IGameUIView.
  void Update(const GameUIData& data) override;
  void Show() override;
  void Hide() override;

  /// The angle graph's alpha for a drift angle (degrees, either sign).
  float AngleGraphAlpha(float angleDegrees) const;
  /// "32°" for -32.6.
  static void FormatAngle(float angleDegrees, std::string& out);

  void start() override;
  void update() override;
  void lateUpdate() override;

private:
  void MakeBonusRows(std::size_t count);
  template <class T>
  static void SetText(engine::ui::Text* text, int value, int& shown, T format);
  int _shownScore = -1, _shownMultiplier = -1, _shownAngle = -1;
  std::string _scratch;
};

} // namespace velora
