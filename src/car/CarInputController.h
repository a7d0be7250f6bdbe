#pragma once
// Turns one finger (or the held mouse) into steering for the car: a centred
// slider, or one centred where the finger came down. Its width follows the
// steering sensitivity and its direction can be inverted. The throttle ramps up
// by itself at the start of the stage; once the run is over (the run says so
// through SetRunOver) the car gets the handbrake and nothing else. A press that
// comes down on an interface element that takes presses (the pause button) is the
// interface's: it steers not at all until it lifts, wherever it slides meanwhile.
#include "car/CarLink.h"
#include "records/SteeringSetup.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>

namespace velora {

class GameSettings;
class ICarController;
class TouchInput;

struct CarInputControllerSettings {
  /// Slider half-width at the highest sensitivity, centred screen units (the width is 2).
  float _sliderMinScreenUse = 0.5f;
  /// Slider half-width at the lowest sensitivity.
  float _sliderMaxScreenUse = 1.2f;
  /// [0, 1] throttle at the start of the stage.
  float _startAcceleration = 0.5f;
  /// [0, 1] throttle after the ramp.
  float _maxAcceleration = 1.0f;
  /// s; 0 means full throttle from the first frame.
  float _timeToFullSpeed = 5.0f;
};

class CarInputController : public engine::WithSettings<engine::Component, CarInputControllerSettings> {
public:
  /// s left on the ramp.
  float _slowTimeLeft = 0.0f;
  /// [-1, 1] steering computed this frame.
  float _lastSteering = 0.0f;
  bool _stopped = false;

  void Stop() { _stopped = true; }
  /// From the run's state holder, where there is one: the handbrake is then on
  /// exactly while the run is over, whatever Stop() said.
  void SetRunOver(bool over) { _runOver = over; }
  float GetSteeringValue() const { return _lastSteering; }
  /// Centred screen units.
  float GetSliderWidth() const;
  /// Centred screen units: where the display draws the slider.
  engine::Vec2 GetSteeringSliderOrigin() const;
  bool HasSliderReceivedInput() const;
  bool IsSteeringInverted() const;
  /// The throttle this frame would send without the handbrake, [0, 1].
  float CurrentThrottle() const { return _throttle; }
  ICarController* CarController() const;

  /// The steering settings this frame was steered with.
  const SteeringSetup& SteeringUsed() const { return _steeringUsed; }
  /// Whether the finger steered this frame: down, and not a press that is the interface's.
  bool SteeringFingerDown() const { return _steeringFingerDown; }
  /// A replay steers with its recording's settings instead of the player's; nullopt gives them back.
  void OverrideSteering(std::optional<SteeringSetup> setup) { _steeringOverride = setup; }

  void start() override;
  void update() override;

private:
  /// The settings system, looked up once (absent in a world without game systems).
  const GameSettings* Settings() const;
  int SteeringSensitivity() const;
  int InputModeIndex() const;
  /// Whether the press just begun came down on the interface.
  bool PressBeganOnInterface() const;

  CarLink _car;
  engine::Handle<TouchInput> _touchInput;
  std::optional<SteeringSetup> _steeringOverride;
  SteeringSetup _steeringUsed;
  bool _steeringFingerDown = false;
  std::optional<bool> _runOver;
  float _throttle = 0.0f;
  bool _pressOnInterface = false; // the held press is the interface's
  mutable engine::Handle<GameSettings> _settings;
  mutable bool _settingsLooked = false;
};

} // namespace velora
