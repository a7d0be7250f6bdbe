#pragma once
// Runs the tutorial scene: the player must reach pointsToWin; a crash before
// that starts the tutorial again; reaching it grants the coins (the first time a
// bonus too), saves them at once and shows the result.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace velora {

class CarCollisionCheck;
class ScoreController;
class TextNumberLerp;
class TouchInput;
class UISlide;

struct TutorialControllerSettings {
  engine::Handle<CarCollisionCheck> carCollisionCheck;
  engine::Handle<TextNumberLerp> pointsCounter;
  int pointsToWin = 50;
  engine::Handle<engine::ui::Text> totalCoinsText, fromScoreCoinsText, bonusCoinsText;
  int bonusCoins = 100;
  engine::Handle<UISlide> tutUI, steeringUI, gameUI;
  engine::Handle<TouchInput> ti;
  std::string tutorialSceneName = "Tutorial";
};

class TutorialController : public engine::WithSettings<engine::Component, TutorialControllerSettings> {
public:
  engine::Event<> onTutorialComplete;
  bool restarting = false;
  bool won = false;
  bool firstTouch = false;
  engine::Handle<ScoreController> scoreController;

  void HideSteering();
  void OnCollision();
  void OnWin();

  void start() override;
  void physicsStep() override;
};

} // namespace velora
