/*
 * Pauses by setting the time scale at once and resumes by moving only its target, which update
 * then approaches frame by frame. Pause, Resume and GoHome must therefore keep the target in step
 * with what they want, or update pulls the scale away again.
 */
#include "game/PauseController.h"

#include "app/MySceneManager.h"
#include "game/GameStateController.h"
#include "game/RunAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace velora {

void PauseController::awake() {
  _targetTimeScale = 1.0f;
  if (engine::GameObject* game = world().findWithTag("GameController"))
    gameController = game->getComponent<GameStateController>();
}

void PauseController::Pause() {
  paused = true;
  world().time().setTimeScale(pauseTimeScale);
  _targetTimeScale = pauseTimeScale;
  onPause.invoke();
  RunAudio::SetMuffled(world(), true);
  RunAudio::PlayPauseSound(world(), true);
}

void PauseController::Resume() {
  paused = false;
  _targetTimeScale = 1.0f;
  onResume.invoke();
  RunAudio::SetMuffled(world(), false);
  RunAudio::PlayPauseSound(world(), false);
}

void PauseController::Toggle() {
  if (paused) Resume();
  else Pause();
}

void PauseController::GoHome() {
  // The scene manager puts the time scale back to 1; a paused controller would pull
  // it down again while the panel slides, and the menu would open slowed.
  _targetTimeScale = 1.0f;
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene("menu", true);
  else {
    world().time().setTimeScale(1.0f);
    world().loadScene("menu");
  }
}

void PauseController::update() {
  if (listenForPauseRequests && world().input().pauseRequested) Toggle();
  engine::Time& clock = world().time();
  // Measured in unscaled time, since scaled time stands still at a time scale of 0 and the ramp
  // would never start. At 60 frames a second and a period of 1 s each frame adds about 0.017; the
  // minimum below prevents overshoot. A period of 0 gives a step of 1, enough to go from 0 to 1 in
  // one frame.
  const float step = _timeScaleIncreasePeriod == 0.0f ? 1.0f : time().unscaledDeltaTime() / _timeScaleIncreasePeriod;
  const float current = clock.timeScale();
  const float gap = _targetTimeScale - current;
  if (gap != 0.0f) clock.setTimeScale(current + std::min(std::abs(gap), step) * (gap >= 0.0f ? 1.0f : -1.0f));
}

void PauseController::onApplicationFocus(bool focused) {
  if (focused) return;
  const GameStateController* state = gameController.get();
  // Without a state controller the game counts as running.
  if (!state || state->State() == GameState::inGame) Pause();
}

// GoHome leaves without calling Resume, so the muffle is lifted here.
void PauseController::onDestroy() { RunAudio::SetMuffled(world(), false); }

} // namespace velora
