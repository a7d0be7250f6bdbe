#pragma once
// The velora command line: parsed into plain options, with the usage text.
#include "car/DrivePattern.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Longest runs the command line accepts: about eleven and a half days of game
/// time at 60 frames a second, far beyond any test or benchmark.
inline constexpr long kMaxFrames = 60'000'000;
inline constexpr double kMaxSeconds = 1'000'000.0;
/// The largest --seed: the game's seeded sources hold 32 bits.
inline constexpr std::uint64_t kMaxSeed = 0xFFFF'FFFFull;

struct Options {
  bool help = false;
  bool headless = false;
  bool listScenes = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string scene;
  std::string stage;       // a stage scene by its apiName
  bool autopilot = false;  // the autopilot plays the stage
  bool novice = false;     // ... as a beginner would
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::optional<velora::DrivePattern> drive; // scripted steering and throttle
  std::string screenshot; // PNG written after the last frame
  std::string audioWav;   // the sound mix, written instead of played
  int width = 0;
  int height = 0;
  /// Fraction of each side of the window the 3D view is drawn at; unset: automatic
  /// (full size for screenshots, whose pictures must not depend on the machine).
  std::optional<float> renderScale;
  bool frameTimes = false; // report the real frame times when the run ends
  bool verbose = false;    // echo the log's debug lines too
  /// Pixels the interface keeps clear of along each edge (left, top, right,
  /// bottom), as a phone's notch and rounded corners would ask; unset: none.
  std::optional<std::array<float, 4>> safeArea;
  std::string replay;    // a recorded run's file, played instead of a run
  std::string challenge; // a challenge link: its stage, seed and score to beat
  bool daily = false;    // play today's challenge
};

struct ParseResult {
  Options options;
  std::string error; // empty on success
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

} // namespace app
