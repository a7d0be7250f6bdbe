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

// Prices climb faster than the score multipliers, so each new stage takes a few
// more good runs than the one before; the later stages pay back with score.
// A run scores coins at 5 % of its score: a decent forest run of 20000 buys wangan
// after two or three tries.
constexpr StageRow kStages[] = {
    // apiName      display name        cost   score  accel  top    grip   listed
    {"forest", "Forest Pass", 0, 1.0f, 1.0f, 1.0f, 1.0f, true},
    {"wangan", "Wangan Line", 2500, 1.1f, 1.0f, 1.1f, 0.95f, true},     // fast, long sweepers
    {"grassrally", "Grass Rally", 5000, 1.2f, 0.9f, 0.95f, 0.8f, true}, // loose ground
    {"industrial", "Industrial Zone", 8000, 1.3f, 1.0f, 1.0f, 1.0f, true},
    {"dock", "Night Dock", 12000, 1.4f, 1.0f, 1.0f, 0.9f, true}, // wet concrete
    {"vaporwave", "Vaporwave", 18000, 1.5f, 1.05f, 1.05f, 1.0f, true},
    {"canyon", "Red Canyon", 25000, 1.65f, 1.0f, 1.0f, 0.85f, true}, // dusty
    {"tokyo2", "Tokyo Nights", 35000, 1.8f, 1.0f, 1.1f, 0.95f, true},
    {"raceway", "Raceway", 50000, 2.0f, 1.1f, 1.15f, 1.0f, true},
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
