#pragma once
// Pauses and resumes play: the time scale drops to the pause value at once and
// ramps back up on resume; the sound is muffled while paused. Losing the window's
// focus during a run pauses, and so do Escape, P and a gamepad's start button.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace velora {

class GameStateController;

struct PauseControllerSettings {
  /// The time scale while paused.
  float pauseTimeScale = 0.0f;
  /// s of real time for the time scale to move by 1.
  float _timeScaleIncreasePeriod = 1.0f;
  /// Escape, P and the gamepad's start button toggle the pause.
  bool listenForPauseRequests = true;
};

class PauseController : public engine::WithSettings<engine::Component, PauseControllerSettings> {
public:
  engine::Event<> onPause;
  engine::Event<> onResume;
  bool paused = false;
  float _targetTimeScale = 1.0f;

  void Pause();
  void Resume();
  void Toggle();
  /// Back to the menu.
  void GoHome();

  void awake() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;

private:
  engine::Handle<GameStateController> gameController;
};

} // namespace velora
