#pragma once
// What a run came to, as a scripted run prints it on one line: the figures of its
// summary once applied, how it ended and, when an autopilot drove, how far it
// slid through the bends.
#include <optional>
#include <string>

namespace velora {

enum class RunEnd : unsigned char { wall = 0, roll = 1, air = 2, time = 3 };

inline const char* RunEndName(RunEnd e) {
  switch (e) {
  case RunEnd::roll: return "roll";
  case RunEnd::air: return "air";
  case RunEnd::time: return "time";
  default: return "wall";
  }
}

struct RunResult {
  std::string stage;
  int score = 0;
  int coinsEarned = 0;
  int coinTotal = 0;
  int highScore = 0;
  float distanceKm = 0.0f;
  float durationS = 0.0f;
  RunEnd end = RunEnd::time;
  /// degrees; only when an autopilot drove.
  std::optional<double> curveDriftDeg;
  /// The game-over screen doubled the run's coins.
  bool coinsDoubled = false;
  bool operator==(const RunResult&) const = default;
};

} // namespace velora
