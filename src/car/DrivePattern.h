#pragma once
// Scripted controls for headless runs: a built-in name ("circle", "straight",
// "slalom") or segments "DURATION:STEER:THROTTLE[:h]" joined by commas, each held
// for DURATION seconds; the last one holds until the run ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velora {

struct DriveControls {
  /// [-1, 1]; positive turns the nose right.
  float steering = 0.0f;
  /// [0, 1]
  float throttle = 0.0f;
  bool handbrake = false;
};

class DrivePattern {
public:
  struct Segment {
    /// s, > 0.
    float duration = 0.0f;
    DriveControls controls;
  };

  /// The pattern, or nothing with a reason in error.
  static std::optional<DrivePattern> Parse(std::string_view text, std::string& error);
  /// The controls at t seconds after the start (t < 0 reads as 0).
  DriveControls At(double t) const;

  std::vector<Segment> segments;
  /// After the last segment, go on from this one instead of holding the last (-1).
  int repeatFrom = -1;
};

} // namespace velora
