#pragma once
// How well the autopilot drives: how late it reacts, how unsteady its hand is and
// how often its attention slips.
namespace content {

struct AutopilotSkill {
  /// s between seeing the road and the finger answering.
  float reactionDelay = 0.05f;
  /// [0, 1]: how much of that delay (and the screen's) it steers ahead for.
  float anticipation = 1.0f;
  /// [0, 1] of full lock: the size of the hand's wander.
  float steeringNoise = 0.03f;
  /// s: how slowly the wander changes.
  float noiseTime = 0.5f;
  /// Moments of inattention per minute, in which the finger stays where it was.
  float lapsesPerMinute = 0.5f;
  /// s a lapse lasts, at most; each lasts between half this and this.
  float lapseSeconds = 0.5f;

  bool operator==(const AutopilotSkill&) const = default;

  /// A steady driver that still errs now and then.
  static AutopilotSkill skilled() { return {}; }
  /// A beginner: a quarter-second reaction, a shaky hand, lapses more often.
  static AutopilotSkill novice() { return {0.25f, 0.6f, 0.12f, 0.4f, 1.0f, 0.6f}; }
};

} // namespace content
