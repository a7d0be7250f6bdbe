#pragma once
// A check that a stage's road can be driven flat out: the real car, at its top speed
// from the start and at full throttle, follows the centre line over the road the
// stage's generator lays for a seed. It counts, by piece type, the wall hits (a
// crash in a run: a bend too tight for full throttle), the jumps, and every time the
// car leaves the road (over or through a wall, onto the ground below, or across to
// another stretch of road). After a wall hit or a departure the car goes on from the
// start of the next piece, at top speed again, so every piece gets tried.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace content {

struct StageRoadStyle;

struct TopSpeedTrialResult {
  struct PieceFigures {
    std::string name;
    int driven = 0;               ///< times the car reached this type
    int wallHits = 0;
    int leftRoad = 0;
    int jumps = 0;                ///< airborne for more than a fifth of a second
    float longestAirSeconds = 0;  ///< s, taking off from this type
    float longestJumpMetres = 0;  ///< m over the ground plane
  };
  std::vector<PieceFigures> pieces; ///< by template index
  int sections = 0;                 ///< sections driven
  int wallHits = 0;
  int leftRoad = 0;
  float longestAirSeconds = 0;      ///< s
  float topSpeed = 0;               ///< m/s, the drive's top speed
  float fastest = 0;                ///< m/s, the fastest the car went
};

struct TopSpeedTrialOptions {
  int seed = 1;
  int sections = 40;        ///< sections to drive
  float speedFactor = 1.0f; ///< on the car's top speed, for faster cars
};

/// Runs one trial in an empty world (with the engine's services), as a scene
/// named "top-speed-trial", and leaves it there.
TopSpeedTrialResult runTopSpeedTrial(engine::World& world, const StageRoadStyle& style,
                                     const TopSpeedTrialOptions& options);

/// Adds `other` into `total`, piece by piece.
void accumulate(TopSpeedTrialResult& total, const TopSpeedTrialResult& other);

} // namespace content
