#pragma once
// Plays a stage the way a person would, through the same path as a finger: it
// follows the road's centre line, leading with the nose so the car drifts through
// the curves, and lays a synthetic finger on the screen where the steering slider
// gives the steering it wants. It reacts late, its hand wanders and its attention
// sometimes slips, so it crashes now and then.
#include "content/common/AutopilotSkill.h"
#include "content/road/CenterLine.h"
#include "Utils/RandomUtil.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>
#include <cstdint>

namespace engine {
class SyntheticTouchInput;
}
namespace velora {
class CarController;
class CarInputController;
class CarTracker;
class GameStateController;
class RoadGenerator;
class RunRecorder;
} // namespace velora

namespace content {

struct AutopilotSettings {
  engine::Handle<velora::RoadGenerator> generator;
  engine::Handle<velora::CarController> car;
  engine::Handle<velora::CarTracker> tracker;
  engine::Handle<velora::CarInputController> input;
  engine::Handle<velora::GameStateController> state;
  AutopilotSkill skill;
  std::uint32_t seed = 0;
  /// m, plus lookAheadTime at the current speed: where it points the nose when pulling away.
  float lookAhead = 6.0f;
  float lookAheadTime = 0.35f; ///< s
  float maxLead = 1.0f;        ///< rad of slip it will hold at most
  float styleSlip = 0.3f;      ///< rad of slip it likes to hold in a curve
  /// [0, 1] of the turn the tyres give at a slip that it counts on: a driver
  /// slides a little more than a bend needs rather than run wide.
  float gripTrust = 0.8f;
  float headingGain = 14.0f;  ///< rad/s of yaw per rad of slip error
  float previewTime = 0.15f;  ///< s ahead at its speed it reads how the road bends
  float offsetGain = 1.2f;    ///< m/s of sideways correction per m off the line
  float directionGain = 3.0f; ///< rad/s of velocity turn per rad of direction error
  /// s: a reaction slower than this (and the screen's frame) scales the two gains down.
  float calmDelay = 0.1f;
  /// Ask the program to end this long after the run is over (scripted runs); < 0 never.
  float quitAfterRunSeconds = -1.0f;
  /// Off in a replay of its run: it only watches, measuring as it did (the
  /// recording steers).
  bool drives = true;
  /// Told what it measured when the run ends.
  engine::Handle<velora::RunRecorder> recorder;
};

class Autopilot : public engine::WithSettings<engine::Component, AutopilotSettings> {
public:
  /// Figures of the drive so far, as a player would see them.
  struct Figures {
    double curveSeconds = 0.0;     ///< on the ground in a curve, above 5 m/s
    double curveDriftDegSeconds = 0.0;
    double driftSeconds = 0.0;     ///< anywhere, drifting
    double drivenSeconds = 0.0;
    /// degrees: the mean angle between the nose and the travel in curves.
    double MeanCurveDriftDegrees() const { return curveSeconds > 0 ? curveDriftDegSeconds / curveSeconds : 0.0; }
  };
  const Figures& figures() const { return _figures; }
  /// [-1, 1] the steering it is aiming for this frame (before the hand's delay and wander).
  float WantedSteering() const { return _wanted; }

  void awake() override;
  void update() override;
  void onDestroy() override;

private:
  engine::SyntheticTouchInput* Finger();
  float Wanted(const velora::CarController& c);
  float Hand(float wanted, float dt);
  void PlaceFinger(float steering);
  void Measure(const velora::CarController& c, float dt);

  CenterLine _line;
  int _gatheredN = -2;
  long _gatheredLaid = -1;
  bool _lineReady = false;
  velora::RandomUtil _random{0};
  static constexpr int kDelayFrames = 64; // 1 s of reactions at 60 frames a second
  std::array<float, kDelayFrames> _delay{};
  int _delayHead = 0;
  float _wander = 0.0f;
  float _lapseLeft = 0.0f;
  float _held = 0.0f;
  float _wanted = 0.0f;
  engine::Vec3 _lastVelocity{0.0f};
  float _velocityTurn = 0.0f; ///< rad/s, + right
  float _afterRun = 0.0f;
  Figures _figures;
};

} // namespace content
