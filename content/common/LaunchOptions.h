#pragma once
// What the program was started with, parsed once into typed values that scenes
// read: the seed of the road, a scripted drive, where results are written.
#include "car/DrivePattern.h"
#include "content/common/AutopilotSkill.h"

#include "engine/core/WorldModule.h"

#include <cstdint>
#include <iostream>
#include <optional>

namespace content {

class LaunchOptions : public engine::WorldModule {
public:
  /// Seeds the road (and the other seeded sources) for reproducible runs.
  std::optional<std::uint64_t> seed;
  /// Scripted steering and throttle in place of the player.
  std::optional<velora::DrivePattern> drive;
  /// An autopilot plays the stage scenes, with this skill.
  std::optional<AutopilotSkill> autopilot;
  /// The autopilot ends the program once its run is over (scripted runs), and a
  /// replay once it has played.
  bool quitWhenRunEnds = false;
  /// Leaving a replay ends the program (it was started to play that replay).
  bool replayQuits = false;
  /// Where scenes write their results (CSV, JSON): standard output in the program.
  std::ostream* output = &std::cout;
};

} // namespace content
