#include "content/stages/Stages.h"

#include "engine/core/World.h"
#include "game/StageConfig.h"

#include <memory>

namespace content {
namespace {

struct StageRow {
  const char* apiName;
  const char* displayName;
  int cost;
  float scoreMultiplier;
  float acceleration, topSpeed, friction;
  bool button;
};

// A dearer stage pays more a minute than every cheaper one, for a skilled driver and
// a beginner alike (the game-feel figures check it). A stage's score multiplier
// makes up for what its road takes off the drift: dirt counts half, narrow city
// blocks and hairpins cut the speed and the runs short. The forest stays at 1: a
// run scores coins at 5 % of its score, and steady drifting there makes about 2000
// points a minute, so the first car comes after a run or two and wangan after four.
constexpr StageRow kStages[] = {
    // apiName      display name        cost   score  accel  top    grip   listed
    {"forest", "Forest Pass", 0, 1.0f, 1.0f, 1.0f, 1.0f, true},
    {"wangan", "Wangan Line", 2500, 1.25f, 1.0f, 1.1f, 0.95f, true},    // fast, long sweepers
    {"grassrally", "Grass Rally", 5000, 3.0f, 0.9f, 0.9f, 1.6f, true},  // dirt: tyres dig in, half the grip
    {"industrial", "Industrial Zone", 8000, 1.4f, 1.0f, 0.9f, 1.0f, true}, // square corners
    {"dock", "Night Dock", 12000, 1.8f, 1.0f, 1.0f, 0.9f, true},        // wet concrete
    {"vaporwave", "Vaporwave", 18000, 2.35f, 1.05f, 1.05f, 1.0f, true},
    {"canyon", "Red Canyon", 25000, 2.4f, 1.0f, 1.0f, 0.85f, true},     // dusty
    {"tokyo2", "Tokyo Nights", 35000, 6.0f, 1.0f, 0.85f, 0.95f, true},  // narrow streets, tight corners
    {"raceway", "Raceway", 50000, 2.9f, 1.1f, 1.05f, 1.0f, true},
    {"tutorial", "Tutorial", 0, 1.0f, 1.0f, 1.0f, 1.0f, false}, // reached from the intro only
};

} // namespace

std::vector<std::string> stageApiNames() {
  std::vector<std::string> names;
  for (const StageRow& row : kStages) names.emplace_back(row.apiName);
  return names;
}

std::vector<velora::StageConfig*> registerStages(engine::World& world) {
  std::vector<velora::StageConfig*> out = world.resources().loadAll<velora::StageConfig>(velora::StageConfig::kFolder);
  if (!out.empty()) return out;
  for (const StageRow& row : kStages) {
    auto s = std::make_unique<velora::StageConfig>();
    s->apiName = row.apiName;
    s->displayName = row.displayName;
    s->cost = row.cost;
    s->scoreMultiplier = row.scoreMultiplier;
    s->CarAccelerationMultiplier = row.acceleration;
    s->CarTopSpeedMultiplier = row.topSpeed;
    s->CarFrictionMultiplier = row.friction;
    s->autoCreateButton = row.button;
    out.push_back(&world.resources().add(velora::StageConfig::kFolder, row.apiName, std::move(s)));
  }
  return out;
}

} // namespace content
