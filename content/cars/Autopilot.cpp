#include "content/cars/Autopilot.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarForces.h"
#include "car/CarInputController.h"
#include "car/TouchInput.h"
#include "game/GameStateController.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"
#include "road/VeloraRoadSection.h"
#include "replay/RunRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SyntheticTouchInput.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
/// [0, 1] of the screen height where the finger rests.
constexpr float kFingerHeight = 0.25f;
/// rad the road turns within 15 m for the car to count as in a curve.
constexpr float kCurveTurn = 0.15f;
/// s over which it judges how fast the car's travel turns.
constexpr float kVelocityTurnSmoothing = 0.08f;
} // namespace

void Autopilot::awake() {
  _random = velora::RandomUtil(static_cast<int>(seed));
  if (!drives) return;
  // The finger goes in through the input back end, like a person's.
  if (!dynamic_cast<engine::SyntheticTouchInput*>(world().inputBackend()))
    world().setInputBackend(std::make_unique<engine::SyntheticTouchInput>(world().takeInputBackend()));
}

engine::SyntheticTouchInput* Autopilot::Finger() {
  return dynamic_cast<engine::SyntheticTouchInput*>(world().inputBackend());
}

void Autopilot::onDestroy() {
  if (velora::RunRecorder* r = recorder.get()) r->NoteAutopilotDrift(_figures.MeanCurveDriftDegrees());
  if (!drives) return;
  if (engine::SyntheticTouchInput* finger = Finger()) finger->setFinger(std::nullopt);
}

float Autopilot::Wanted(const velora::CarController& c) {
  int n = tracker ? tracker->GetCurrentSectionN() : -1;
  if (n < 0 && generator)
    if (auto* oldest = dynamic_cast<velora::VeloraRoadSection*>(generator->Oldest())) n = oldest->N;
  if (!generator) return 0.0f;
  // The pieces around the car change only when it reaches another or one is laid.
  if (n != _gatheredN || generator->PiecesLaid() != _gatheredLaid) {
    _gatheredN = n;
    _gatheredLaid = generator->PiecesLaid();
    _lineReady = _line.Gather(*generator, n);
  }
  if (!_lineReady) return 0.0f;
  const velora::CarConfiguration& config = *c.GetCarConfiguration();
  const float maxYaw = config.MaxSteeringSpeed * config.SteeringSpeedMultiplier;
  if (maxYaw <= 0.0f) return 0.0f;

  // It steers for where the car will be once its finger has answered: the
  // reaction, and the frames the screen and the car take to read the finger.
  const float horizon = skill.anticipation * (skill.reactionDelay + 2.0f * time().deltaTime());
  const float yawNow = maxYaw * c._steering;
  engine::Vec3 v = c.GetVelocity();
  v.y = 0.0f;
  const float speed = glm::length(v);
  // How fast the travel turns, as the driver sees it over the last frames.
  const float dt = time().deltaTime();
  if (speed > 1.0f && glm::length(_lastVelocity) > 1.0f && dt > 0.0f) {
    const float rate = engine::math::signedAngle(_lastVelocity, v, engine::math::kUp) * engine::math::kDeg2Rad / dt;
    _velocityTurn += (rate - _velocityTurn) * std::min(1.0f, dt / kVelocityTurnSmoothing);
  } else {
    _velocityTurn = 0.0f;
  }
  _lastVelocity = v;
  const engine::Vec3 p = c.transform().position() + v * horizon;
  engine::Vec3 forward = engine::math::euler(0.0f, yawNow * horizon * engine::math::kRad2Deg, 0.0f) * c.transform().forward();
  forward.y = 0.0f;
  _line.Locate(p, lookAhead + lookAheadTime * speed);
  engine::Vec3 toAim = _line.Aim() - p;
  toAim.y = 0.0f;

  if (speed < 3.0f) { // pulling away: point the nose at the line
    const float error = engine::math::signedAngle(forward, toAim, engine::math::kUp) * engine::math::kDeg2Rad;
    return std::clamp(headingGain * error / maxYaw, -1.0f, 1.0f);
  }
  // The way the velocity should point: along the line where the car is, turned
  // back towards the line by how far off it the car is. The bend a moment ahead
  // sets how fast it should be turning.
  const float preview = previewTime * speed;
  const engine::Vec3 lineAhead = _line.DirectionAhead(0.0f);
  const float wantedDirection = std::atan(offsetGain * _line.Offset() / (speed + 1.0f));
  const float directionError =
      engine::math::signedAngle(v, lineAhead, engine::math::kUp) * engine::math::kDeg2Rad - wantedDirection;
  const float curvature = _line.TurnBetween(preview, preview + 10.0f) / 10.0f;
  // A slow hand steers gently, or it would swing itself off the road.
  const float calm = std::min(1.0f, calmDelay / (skill.reactionDelay + 0.03f));
  const float turn = speed * curvature + calm * directionGain * directionError;
  // The slip that lets the tyres (and the drive, pushing along the nose) turn the
  // velocity that fast; a drifting driver holds at least some slip in a curve.
  const float grip = c.GetGripMultiplier() * config.FrictionMultiplier;
  const float forwardSpeed = std::abs(glm::dot(v, forward));
  const float drive = velora::CarForces::DriveSpeedChange(config, forwardSpeed, 1.0f, 1.0f);
  auto turnRate = [&](float m) {
    const float sideways = velora::CarForces::FrictionLevel(config, m) * grip * std::cos(m);
    return gripTrust * (sideways + drive * std::sin(m)) / speed;
  };
  float slip = maxLead;
  for (float m = 0.0f; m <= maxLead; m += 0.02f)
    if (turnRate(m) >= std::abs(turn)) {
      slip = m;
      break;
    }
  slip = std::max(slip, styleSlip * std::min(1.0f, std::abs(turn) / 0.4f));
  const float targetSlip = turn >= 0.0f ? slip : -slip;
  const float currentSlip = engine::math::signedAngle(v, forward, engine::math::kUp) * engine::math::kDeg2Rad;
  // The nose turns with the velocity (as fast as the tyres bend it at the present
  // slip) and closes the slip it wants on top.
  const float yaw = _velocityTurn + calm * headingGain * (targetSlip - currentSlip);
  return std::clamp(yaw / maxYaw, -1.0f, 1.0f);
}

float Autopilot::Hand(float wanted, float dt) {
  // What it saw reactionDelay ago is what the hand does now.
  _delay[static_cast<std::size_t>(_delayHead)] = wanted;
  const int back = std::clamp(static_cast<int>(std::lround(skill.reactionDelay / std::max(dt, 1e-4f))), 0,
                              kDelayFrames - 1);
  const float seen = _delay[static_cast<std::size_t>((_delayHead - back + kDelayFrames) % kDelayFrames)];
  _delayHead = (_delayHead + 1) % kDelayFrames;

  // A wandering hand: noise that drifts rather than jitters.
  const float keep = skill.noiseTime > 0.0f ? std::exp(-dt / skill.noiseTime) : 0.0f;
  _wander = _wander * keep + _random.SignedValue() * std::sqrt(std::max(0.0f, 1.0f - keep * keep)) * 1.7f;
  float steering = seen + skill.steeringNoise * _wander;

  // Now and then attention slips and the finger stays where it was.
  if (_lapseLeft > 0.0f) {
    _lapseLeft -= dt;
    steering = _held;
  } else if (_random.RandomChance(skill.lapsesPerMinute / 60.0f * dt)) {
    _lapseLeft = skill.lapseSeconds * (0.5f + 0.5f * _random.Value());
    _held = steering;
  }
  return std::clamp(steering, -1.0f, 1.0f);
}

void Autopilot::PlaceFinger(float steering) {
  engine::SyntheticTouchInput* finger = Finger();
  velora::CarInputController* in = input.get();
  if (!finger || !in) return;
  // Where the slider reads this steering: the input negates the slider's value
  // unless the controls are inverted.
  const float origin = in->GetSteeringSliderOrigin().x;
  const float slider = in->IsSteeringInverted() ? steering : -steering;
  const float x = std::clamp(origin + slider * in->GetSliderWidth(), -1.0f, 1.0f);
  const auto* touch = in->getComponent<velora::TouchInput>();
  // The first press lands in the middle, which is also the origin of a dynamic slider.
  const float centred = touch && touch->touched ? x : 0.0f;
  // In fractions of the screen, not pixels: the same run at any window size.
  finger->setFingerAt(engine::Vec2((centred + 1.0f) * 0.5f, kFingerHeight));
}

void Autopilot::Measure(const velora::CarController& c, float dt) {
  const engine::Vec3 v = c.GetVelocity();
  const float speed = glm::length(engine::Vec3(v.x, 0.0f, v.z));
  _figures.drivenSeconds += dt;
  if (c.IsDrifting()) _figures.driftSeconds += dt;
  if (!c.IsGrounded() || speed < 5.0f || std::abs(_line.TurnAhead(15.0f)) < kCurveTurn) return;
  _figures.curveSeconds += dt;
  _figures.curveDriftDegSeconds += std::abs(c.GetVelocityAngleSigned()) * engine::math::kRad2Deg * dt;
}

void Autopilot::update() {
  const float dt = time().deltaTime();
  const velora::GameStateController* s = state.get();
  if (s && s->State() == velora::GameState::postGame) {
    _afterRun += dt;
    if (quitAfterRunSeconds >= 0.0f && _afterRun >= quitAfterRunSeconds) world().quit();
  } else {
    _afterRun = 0.0f;
  }
  velora::CarController* c = car.get();
  if (!c || !c->GetCarConfiguration() || dt <= 0.0f) return;
  _wanted = Wanted(*c);
  const float hand = Hand(_wanted, dt);
  if (drives) PlaceFinger(hand);
  if (!s || s->State() == velora::GameState::inGame) Measure(*c, dt);
}

} // namespace content
