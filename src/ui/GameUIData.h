#pragma once
// Everything the HUD shows, gathered from the run once a frame.
#include "ui/GameUIBonusData.h"

#include "engine/core/Math.h"

#include <vector>

namespace velora {

struct GameUIData {
  int CurrentScore = 0;
  engine::Vec3 CarPosition{0.0f};
  engine::Vec3 CarForwards{0.0f, 0.0f, 1.0f};
  bool ShowScoreAndMultiplier = false;
  bool HideAllExceptScore = false;
  float WorldUIScale = 1.0f;
  bool WrongWay = false;
  bool NewHighScore = false;
  float SteeringValue = 0.0f;
  bool ShowSteeringFeedback = false;
  /// [-1, 1] per axis.
  engine::Vec2 SteeringFeedbackOrigin{0.0f};
  /// Share of the screen width.
  float SteeringFeedbackWidth = 0.0f;
  float Multiplier = 1.0f;
  /// [0, 1].
  float MultiplierProgress = 0.0f;
  bool ShowAngle = false;
  float VelocityAngleSignedDegrees = 0.0f;
  bool AppliedBonusThisFrame = false;
  std::vector<GameUIBonusData> Bonuses;
  /// m.
  float CarRearOffset = 0.0f;
};

} // namespace velora
