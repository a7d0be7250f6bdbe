/*
 * Each frame turns the touch state into a steering value and a time-based throttle, then sends
 * both to the car found by tag at start. The steering settings come from an override if one is
 * set, otherwise from the game settings, otherwise from fixed defaults. Steering is worked out
 * even under the handbrake or without a car, so the getters stay current.
 */
#include "car/CarInputController.h"

#include "car/ICarController.h"
#include "car/TouchInput.h"
#include "inventory/GameSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"

#include <algorithm>

namespace velora {

ICarController* CarInputController::CarController() const { return _car.get(); }

void CarInputController::start() {
  _touchInput = getComponent<TouchInput>();
  _car = CarLink::FindWithTag(world(), "Car");
  _slowTimeLeft = _timeToFullSpeed;
}

const GameSettings* CarInputController::Settings() const {
  // The flag is set before the look-up, so a world without settings is searched once and not on
  // every call.
  if (!_settings && !_settingsLooked) {
    _settingsLooked = true;
    _settings = GameSettings::Instance(world());
  }
  return _settings.get();
}

int CarInputController::SteeringSensitivity() const {
  if (_steeringOverride) return _steeringOverride->sensitivity;
  const GameSettings* settings = Settings();
  return settings ? settings->steeringSensitivity : 5;
}

int CarInputController::InputModeIndex() const {
  if (_steeringOverride) return _steeringOverride->inputMode;
  const GameSettings* settings = Settings();
  return settings ? settings->inputModeIndex : 0;
}

bool CarInputController::IsSteeringInverted() const {
  if (_steeringOverride) return _steeringOverride->inverted;
  const GameSettings* settings = Settings();
  return settings && settings->invertedControls;
}

float CarInputController::GetSliderWidth() const {
  // Sensitivity 1 gives the widest slider and 10 the narrowest. With the default widths, 5 gives t
  // = 1 - 4/9, about 0.56, and a half-width of about 0.89.
  const float t = std::clamp(1.0f - (static_cast<float>(SteeringSensitivity()) - 1.0f) / 9.0f, 0.0f, 1.0f);
  return _sliderMinScreenUse + (_sliderMaxScreenUse - _sliderMinScreenUse) * t;
}

engine::Vec2 CarInputController::GetSteeringSliderOrigin() const {
  const engine::Vec2 origin = _touchInput ? _touchInput->TouchOriginCentered : engine::Vec2(0.0f);
  switch (InputModeIndex()) {
  case 1: return origin;
  case 0: return {0.0f, origin.y};
  default: return {0.0f, 0.0f};
  }
}

bool CarInputController::HasSliderReceivedInput() const {
  return _touchInput && _touchInput->touched && !_pressOnInterface;
}

bool CarInputController::PressBeganOnInterface() const {
  const auto* ui = world().findModule<engine::ui::Interface>();
  return ui && _touchInput && ui->pressBeganOnInteractive(_touchInput->pointerId);
}

void CarInputController::update() {
  const bool handbrake = _runOver.value_or(_stopped);

  const bool touched = _touchInput && _touchInput->touched;
  // Who owns the press is decided only on its first frame; later frames keep that answer until the
  // finger lifts.
  if (!touched) _pressOnInterface = false;
  else if (!_touchInput->touchedLastFrame) _pressOnInterface = PressBeganOnInterface();

  _steeringUsed = {InputModeIndex(), SteeringSensitivity(), IsSteeringInverted()};
  _steeringFingerDown = touched && !_pressOnInterface;
  float raw = 0.0f;
  if (_steeringFingerDown) {
    // A zero width (a mis-set slider) would divide by zero: read it as full lock.
    const float width = std::max(GetSliderWidth(), 1e-4f);
    float x = _touchInput->centeredScreenPosition.x;
    // Mode 0 measures from the screen's centre, the others from where the touch began. With a
    // half-width of 0.8, an offset of 0.4 steers by half, and anything past 0.8 is full lock.
    if (InputModeIndex() != 0) x -= _touchInput->TouchOriginCentered.x;
    raw = std::clamp(x / width, -1.0f, 1.0f);
  }
  // A positive offset becomes negative steering unless the controls are inverted.
  _lastSteering = IsSteeringInverted() ? std::clamp(raw, -1.0f, 1.0f) : std::clamp(-raw, -1.0f, 1.0f);

  // A zero ramp time has to skip the division below.
  if (_timeToFullSpeed == 0.0f) {
    _throttle = _maxAcceleration;
  } else {
    _slowTimeLeft = std::max(0.0f, _slowTimeLeft - time().deltaTime());
    // With the defaults, 2 s into the ramp 3 s are left, so the throttle is 0.5 + 0.5 * (1 - 3/5)
    // = 0.7. The ramp runs on even while the handbrake is held.
    _throttle = _startAcceleration + (_maxAcceleration - _startAcceleration) * (1.0f - _slowTimeLeft / _timeToFullSpeed);
  }

  if (ICarController* car = CarController()) {
    if (handbrake) car->UpdateControls(0.0f, 0.0f, true);
    else car->UpdateControls(_lastSteering, _throttle, false);
  }
}

} // namespace velora
