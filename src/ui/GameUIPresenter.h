#pragma once
// Gathers what the HUD needs from the run's controllers once a frame into one
// GameUIData and hands it to the view; shows the view when the run goes on and
// hides it at the game over. Bonuses stay at full alpha while reported and fade
// out over one second of game time after.
#include "ui/GameUIData.h"

#include "car/CarLink.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <utility>
#include <vector>

namespace velora {

class IScoreController;
class GameStateController;
class CarInputController;
class CarTracker;
class IGameUIView;
enum class GameState;

struct GameUIPresenterSettings {
  float _closeCameraUIScale = 0.8f;
};

class GameUIPresenter : public engine::WithSettings<engine::Component, GameUIPresenterSettings> {
public:

  /// The record of the latest frame.
  const GameUIData& Data() const { return _data; }
  /// Keys (bonus name and number) and entries, in display order.
  const std::vector<std::pair<std::string, GameUIBonusData>>& BonusFades() const { return _bonusFades; }

  void OnGameStateChanged(GameState lastState, GameState currentState);

  void awake() override;
  void start() override;
  void update() override;

private:
  void AgeBonusFades(float dt);
  void AddBonuses();

  IScoreController* ScoreSource() const { return _scoreComponent.get() ? _scoreController : nullptr; }
  engine::Handle<engine::Component> _scoreComponent;
  IScoreController* _scoreController = nullptr;
  engine::Handle<GameStateController> _gameController;
  engine::Handle<CarInputController> _carInputController;
  CarLink _car;
  engine::Handle<engine::GameObject> _carObject;
  engine::Handle<CarTracker> _carTracker;
  IGameUIView* _view = nullptr;
  engine::Handle<engine::Component> _viewComponent;
  std::vector<std::pair<std::string, GameUIBonusData>> _bonusFades;
  std::string _key; // scratch
  int _storedHighScore = 0;
  float _carRearOffset = 0.0f;
  GameUIData _data;
};

} // namespace velora
