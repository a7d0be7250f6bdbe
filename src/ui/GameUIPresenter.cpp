/*
 * Fills one GameUIData per frame from the score, car, input and settings objects and passes it to
 * an IGameUIView on the same game object. start looks the sources up by tag and keeps handles, so
 * update can cope with one that is absent. Bonuses take a longer path: AgeBonusFades lowers the
 * fades kept from earlier frames, AddBonuses then refreshes or appends the ones reported now, and
 * the result is copied into the record. Game state changes reach the view separately, through
 * OnGameStateChanged.
 */
#include "ui/GameUIPresenter.h"

#include "app/ActiveScene.h"
#include "car/CarConfiguration.h"
#include "car/CarInputController.h"
#include "game/GameStateController.h"
#include "game/IScoreController.h"
#include "inventory/GameSettings.h"
#include "inventory/PlayerInventory.h"
#include "road/CarTracker.h"
#include "ui/IGameUIView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>

namespace velora {

void GameUIPresenter::awake() { _bonusFades.clear(); }

void GameUIPresenter::start() {
  engine::World& w = world();
  if (engine::GameObject* o = w.findWithTag("ScoreController"))
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<IScoreController*>(c.get())) {
        // The handle tells whether the component still exists; the interface pointer beside it
        // cannot, so ScoreSource hands it out only while the handle resolves.
        _scoreComponent = c.get();
        _scoreController = s;
        break;
      }
  if (engine::GameObject* o = w.findWithTag("GameController")) _gameController = o->getComponent<GameStateController>();
  if (engine::GameObject* o = w.findWithTag("InputController")) _carInputController = o->getComponent<CarInputController>();
  if (engine::GameObject* o = w.findWithTag("Car")) {
    _car = CarLink::OnObject(*o);
    _carTracker = o->getComponent<CarTracker>();
    _carObject = o;
  }
  // Neither changes during a run: the stored score is updated when the stage is left.
  if (PlayerInventory* inventory = PlayerInventory::Instance(w)) {
    _storedHighScore = inventory->GetHighScore(ActiveSceneName(w));
    if (const CarConfiguration* config = inventory->SelectedCarConfiguration()) _carRearOffset = config->CarRearOffset;
  }
  for (const auto& c : gameObject().components())
    if (auto* v = dynamic_cast<IGameUIView*>(c.get())) {
      _view = v;
      _viewComponent = c.get();
      break;
    }
  // Comes after the view lookup, because the direct call below needs _view to be set.
  if (GameStateController* state = _gameController.get()) {
    state->onGameStateChanged.subscribe(*this, [this](GameState last, GameState current) { OnGameStateChanged(last, current); });
    // A run starts in game without a change to announce it.
    if (state->State() == GameState::inGame) OnGameStateChanged(GameState::inGame, GameState::inGame);
  }
}

void GameUIPresenter::OnGameStateChanged(GameState, GameState currentState) {
  IGameUIView* view = _viewComponent.get() ? _view : nullptr;
  if (!view) return;
  // Any other state leaves the view as it is.
  if (currentState == GameState::inGame) view->Show();
  else if (currentState == GameState::postGame) view->Hide();
}

void GameUIPresenter::AgeBonusFades(float dt) {
  // In place, keeping the order: what is left of an entry moves up over the dropped ones.
  std::size_t kept = 0;
  // With dt = 0.25, fades of 1, 0.2 and 0.5 become 0.75, dropped and 0.25: the third entry swaps
  // into slot 1 and resize cuts the list to two.
  for (std::size_t i = 0; i < _bonusFades.size(); ++i) {
    const float f = _bonusFades[i].second.Fade - dt;
    if (f <= 0.0f) continue;
    if (kept != i) std::swap(_bonusFades[kept], _bonusFades[i]);
    _bonusFades[kept].second.Fade = f;
    // A pop lasts one frame; AddBonuses sets it again if the bonus is still being applied.
    _bonusFades[kept].second.Pop = false;
    ++kept;
  }
  _bonusFades.resize(kept);
}

void GameUIPresenter::AddBonuses() {
  IScoreController* score = ScoreSource();
  if (!score) return;
  for (const ScoreBonusData& b : score->GetBonuses()) {
    // Name and number together identify an entry: name Drift with number 2 gives Drift2, so Drift
    // with number 3 gets an entry of its own.
    _key.assign(b.BonusName);
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", b.Number);
    _key.append(digits, static_cast<std::size_t>(std::max(0, n)));
    auto it = std::find_if(_bonusFades.begin(), _bonusFades.end(), [this](const auto& e) { return e.first == _key; });
    // New keys go at the end, so entries already on show keep their order.
    if (it == _bonusFades.end()) {
      _bonusFades.emplace_back();
      it = _bonusFades.end() - 1;
      it->first.assign(_key);
    }
    GameUIBonusData& d = it->second;
    d.Name.assign(b.Title);
    d.Number = b.Value;
    // Restores full alpha after the ageing, so the fade starts only once the score controller
    // stops reporting the bonus.
    d.Fade = 1.0f;
    d.Pop = b.ApplyBonus;
    if (b.ApplyBonus) _data.AppliedBonusThisFrame = true;
  }
}

void GameUIPresenter::update() {
  GameUIData& d = _data;
  IScoreController* score = ScoreSource();
  const GameSettings* settings = GameSettings::Instance(world());
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  const bool extra = settings ? settings->ShowExtraGameUI : true;

  d.CurrentScore = score ? score->GetRunScore() : 0;
  // Without a car the last position and direction stay in the record.
  if (engine::GameObject* car = _carObject.get()) {
    d.CarPosition = car->transform().position();
    d.CarForwards = car->transform().forward();
  }
  const GameStateController* state = _gameController.get();
  d.ShowScoreAndMultiplier = state && state->State() == GameState::inGame;
  d.HideAllExceptScore = !extra;
  d.WorldUIScale = settings && settings->cameraModeIndex == 0 ? _closeCameraUIScale : 1.0f;
  const CarTracker* tracker = _carTracker.get();
  d.WrongWay = tracker && !tracker->IsMovingForward();
  // Only a score past the stored one is a new best: not 0 on a stage never played,
  // nor a tie (the summary agrees: it takes a higher score).
  d.NewHighScore = inventory && d.CurrentScore > _storedHighScore;
  const CarInputController* input = _carInputController.get();
  // With inverted steering a last value of 0.4 is shown as -0.4.
  d.SteeringValue = input ? (input->IsSteeringInverted() ? -input->_lastSteering : input->_lastSteering) : 0.0f;
  // A finger on the game-over screen is not steering: the bar shows during the run only.
  d.ShowSteeringFeedback = input && settings && settings->steeringFeedback && input->HasSliderReceivedInput() &&
                           (!state || state->State() == GameState::inGame);
  d.SteeringFeedbackOrigin = input ? input->GetSteeringSliderOrigin() : engine::Vec2(0.0f);
  d.SteeringFeedbackWidth = input ? input->GetSliderWidth() : 0.0f;
  d.Multiplier = score ? score->GetMultiplier() : 1.0f;
  d.MultiplierProgress = score ? score->GetMultiplierProgess() : 0.0f;
  ICarController* car = _car.get();
  d.ShowAngle = extra && car && car->IsMovingFastEnoughToDrift();
  d.VelocityAngleSignedDegrees = car ? car->GetVelocityAngleSigned() * engine::math::kRad2Deg : 0.0f;
  // Cleared before AddBonuses, which only ever sets it to true.
  d.AppliedBonusThisFrame = false;

  // Ageing must come first: the other way round, a bonus reported this frame would show at 1 - dt
  // and lose its pop.
  AgeBonusFades(time().deltaTime());
  AddBonuses();
  d.Bonuses.resize(_bonusFades.size());
  for (std::size_t i = 0; i < _bonusFades.size(); ++i) d.Bonuses[i] = _bonusFades[i].second;

  d.CarRearOffset = _carRearOffset;

  if (IGameUIView* view = _viewComponent.get() ? _view : nullptr) view->Update(d);
}

} // namespace velora
