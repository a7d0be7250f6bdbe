#pragma once
// A recorded run: what made it (the stage, the road's seed, the car and its
// colour, what the player's record held at the start, the steering settings), the
// finger that drove it frame by frame with the pauses, continues and settings
// changes between, a thinned track of the car to draw its ghost from, and what
// the run came to. The same stage, seed and input play the same run, so replaying
// the input reproduces it exactly.
#include "records/FingerTrack.h"
#include "records/PoseTrack.h"
#include "records/RunResult.h"
#include "records/RunStart.h"
#include "records/SteeringSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velora {

enum class RunEventKind : std::uint8_t {
  /// The time scale at the end of the frame (a pause, the ramp back after one).
  timeScale = 1,
  /// A continue took effect in the frame's first physics step.
  continueRun = 2,
  /// The steering settings the frame was driven with, from then on.
  steering = 3,
};

struct RunEvent {
  /// Frames since the scene's first (0).
  std::uint32_t frame = 0;
  RunEventKind kind = RunEventKind::timeScale;
  float timeScale = 1.0f;
  SteeringSetup steering;
  bool operator==(const RunEvent&) const = default;
};

/// Who drove, when the game's autopilot did: a replay measures what it measured.
enum class RecordedPilot : std::uint8_t { none = 0, skilled = 1, novice = 2 };

struct RunRecording {
  static constexpr std::uint16_t kFormatVersion = 1;
  /// 12 hours of frames at 60 a second; a longer run is not kept.
  static constexpr std::uint32_t kMaxFrames = 60u * 3600u * 12u;
  static constexpr std::uint32_t kMaxEvents = 200'000;
  /// Characters of a stage or car name.
  static constexpr std::size_t kMaxNameLength = 32;

  /// The stage's apiName.
  std::string stage;
  /// The road's (and the scenery's) seed.
  std::uint32_t seed = 0;
  /// The car family's apiName and the colour variant driven.
  std::string car;
  int colour = 0;
  RecordedPilot pilot = RecordedPilot::none;
  /// Days since 1970-01-01 (UTC) of the daily challenge the run played; -1 for none.
  int dailyDay = -1;
  /// s since 1970-01-01 (UTC) when the run ended.
  std::int64_t recordedAt = 0;
  RunStart start;
  /// The steering settings of the first frame; later ones are events.
  SteeringSetup steering;
  FingerTrack finger;
  /// In frame order.
  std::vector<RunEvent> events;
  PoseTrack poses;
  /// Absent while the run is being recorded.
  std::optional<RunResult> result;

  std::uint32_t Frames() const { return finger.frames; }
  bool operator==(const RunRecording&) const = default;
};

/// Whether a text can name a stage or a car in a recording: 1 to kMaxNameLength
/// lower-case letters, digits, '_' and '-'.
bool IsRecordingName(std::string_view name);

} // namespace velora
