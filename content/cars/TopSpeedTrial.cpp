/*
 * Drives a car at top speed down a generated road, frame by frame, and counts for each kind of
 * piece how often it was driven, jumped from, left, or ended in a wall. runTopSpeedTrial builds
 * the scene, launches the car on the first piece and steps the world itself. After a failure the
 * car is launched again further on, so one bad piece does not end the trial. accumulate merges the
 * results of several trials.
 */
#include "content/cars/TopSpeedTrial.h"

#include "content/common/GameLayers.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/look/Ground.h"
#include "content/road/CenterLineDriver.h"
#include "content/road/EndlessRoad.h"
#include "content/road/StageRoadStyle.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"
#include "road/VeloraRoadSection.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <memory>

namespace content {
namespace {
using namespace engine;

constexpr float kStep = 1.0f / 60.0f;
// Air time must exceed this, about 12 steps, to count as a jump; shorter hops still feed the
// longest-air figures.
constexpr float kJumpSeconds = 0.2f;

/// Notes the car touching a wall.
class WallWatch : public Component {
public:
  // Stays set until Launch clears it, so the loop can read it after the frame in which the contact
  // happened.
  bool hit = false;
  void onCollisionEnter(const Collision& c) override {
    if (c.collider && c.collider->layer() == kLayerWalls) hit = true;
  }
};

// Filled by the scene builder; the world owns the objects.
struct Trial {
  velora::RoadGenerator* generator = nullptr;
  velora::CarController* car = nullptr;
  velora::CarTracker* tracker = nullptr;
  WallWatch* watch = nullptr;
};

// Null when no current piece has the number n, so callers must check.
velora::VeloraRoadSection* Section(velora::RoadGenerator& g, int n) {
  for (const auto& h : g.currentPieces)
    if (auto* s = dynamic_cast<velora::VeloraRoadSection*>(h.get()); s && s->N == n) return s;
  return nullptr;
}

/// Puts the car on the start of a piece, heading along the road at `speed`.
void Launch(Trial& t, velora::VeloraRoadSection& piece, float speed) {
  const velora::TransformData& start = piece.GetShape().Start;
  const Vec3 forward = start.Rotation * Vec3(0, 0, 1);
  t.car->transform().setRotation(math::lookRotation(forward));
  t.car->SetPositionOver(start.Position + forward * 1.0f);
  t.car->SetVelocity(forward * speed);
  if (auto* body = t.car->getComponent<RigidBody>()) body->setAngularVelocity(Vec3(0.0f));
  // Without this the same hit would be counted again on the next frame.
  t.watch->hit = false;
}

} // namespace

TopSpeedTrialResult runTopSpeedTrial(World& world, const StageRoadStyle& style, const TopSpeedTrialOptions& options) {
  // The car's record with the asked-for top speed; it must outlive the scene.
  auto configuration = std::make_unique<velora::CarConfiguration>(ae86(world));
  configuration->MaxDrivetrainSpeed *= options.speedFactor;
  // The car keeps a pointer to its configuration, so the record is handed to the world's resources
  // instead of dying with this call.
  velora::CarConfiguration& record = world.resources().add("Cars", "top speed trial " + style.apiName + " " +
                                                                       std::to_string(options.seed),
                                                           std::move(configuration));
  Trial t;
  world.sceneRegistry().add("top-speed-trial", [&](World& w) {
    nameGameLayers(w.module<PhysicsWorld>().layers());
    t.generator = &buildEndlessRoad(w, style);
    t.generator->useCustomSeed = true;
    t.generator->seed = options.seed;
    GameObject& carTemplate = makeCarTemplate(w, record);
    GameObject& carObject = spawnCar(w, carTemplate, Vec3(0.0f, 0.0f, 2.0f));
    w.destroy(carTemplate);
    t.car = carObject.getComponent<velora::CarController>();
    t.tracker = &carObject.addComponent<velora::CarTracker>();
    t.watch = &carObject.addComponent<WallWatch>();
    auto& driver = w.createObject("Driver").addComponent<CenterLineDriver>();
    driver.generator = *t.generator;
    driver.car = *t.car;
    driver.tracker = *t.tracker;
    addGround(w, carObject, style.look);
  });
  world.loadScene("top-speed-trial");
  // Everything below dereferences t, so the scene has to be built by the end of this frame.
  world.frame(kStep);
  // The builder refers to this call's locals: no later load may run it.
  world.sceneRegistry().add("top-speed-trial", [](World&) {});

  TopSpeedTrialResult r;
  r.topSpeed = record.MaxDrivetrainSpeed * record.TopSpeedMultiplier * record.TopSpeedMultiplier;
  for (const PieceRecipe& p : style.pieces) r.pieces.push_back({p.name});
  // PieceTypeId indexes r.pieces, which follows the order of style.pieces. On null the callers
  // skip the figures per kind, while the totals still count.
  auto typeOf = [&](int n) -> TopSpeedTrialResult::PieceFigures* {
    velora::VeloraRoadSection* s = Section(*t.generator, n);
    if (!s || s->PieceTypeId < 0 || s->PieceTypeId >= static_cast<int>(r.pieces.size())) return nullptr;
    return &r.pieces[static_cast<std::size_t>(s->PieceTypeId)];
  };

  if (velora::VeloraRoadSection* first = Section(*t.generator, 0)) Launch(t, *first, r.topSpeed);
  // groundedN is the piece the car last touched and takeOffN the one it left the ground from;
  // failures and jumps are charged to these, not to the piece it happens to be over.
  int farthest = -1, groundedN = 0, airSteps = 0, takeOffN = 0;
  Vec3 takeOff(0.0f);
  // Goes on from the piece after n, so the same piece is not failed over and over. The newest
  // piece stands in when n + 1 is not there; with neither, the car carries on as it is.
  auto restartAfter = [&](int n) {
    velora::VeloraRoadSection* next = Section(*t.generator, n + 1);
    if (!next) next = dynamic_cast<velora::VeloraRoadSection*>(t.generator->Newest());
    if (next) Launch(t, *next, r.topSpeed);
    groundedN = next ? next->N : groundedN;
    airSteps = 0;
  };

  // 900 frames are 15 s per section: 100 sections give up after 90000 frames, or 1500 s, even if
  // the car gets stuck.
  const long frameLimit = static_cast<long>(options.sections) * 900;
  for (long frame = 0; frame < frameLimit && farthest < options.sections; ++frame) {
    world.frame(kStep);
    const Vec3 p = t.car->transform().position();
    r.fastest = std::max(r.fastest, math::magnitude(t.car->GetVelocity()));
    const int n = t.tracker->GetCurrentSectionN();
    if (n > farthest) {
      // Counts pieces passed between two frames too: going from 4 to 7 adds one each for 5, 6 and
      // 7.
      for (int k = std::max(0, farthest + 1); k <= n; ++k)
        if (auto* type = typeOf(k)) ++type->driven;
      farthest = n;
    }

    const bool grounded = t.car->IsGrounded();
    if (!grounded) {
      // Only the first airborne step stores the take-off point and piece.
      if (airSteps++ == 0) {
        takeOff = p;
        takeOffN = groundedN;
      }
    } else {
      if (airSteps > 0) {
        const float seconds = static_cast<float>(airSteps) * kStep;
        // Measured flat, so a drop in height does not lengthen the jump.
        const float length = math::magnitude(Vec3(p.x - takeOff.x, 0.0f, p.z - takeOff.z));
        r.longestAirSeconds = std::max(r.longestAirSeconds, seconds);
        if (auto* type = typeOf(takeOffN)) {
          type->longestAirSeconds = std::max(type->longestAirSeconds, seconds);
          type->longestJumpMetres = std::max(type->longestJumpMetres, length);
          if (seconds > kJumpSeconds) ++type->jumps;
        }
        airSteps = 0;
      }
      // Landing two or more sections on, or back, is a short cut across the road.
      if (n >= 0 && (n > groundedN + 1 || n < groundedN - 1)) {
        // With groundedN at 5, touching 4 or 6 is normal driving; touching 3 or 7 ends up here.
        ++r.leftRoad;
        if (auto* type = typeOf(groundedN)) ++type->leftRoad;
        restartAfter(groundedN);
        // The car may have been moved, so p and n are out of date; the checks below wait for the
        // next frame.
        continue;
      }
      // Updated after the short-cut check, which compares against the piece touched before.
      if (n >= 0) groundedN = n;
    }

    // Below every road surface (on the ground field, or falling), or in the air far
    // longer than any jump: the car has left the road.
    if (p.y < -0.2f || static_cast<float>(airSteps) * kStep > 3.0f) {
      ++r.leftRoad;
      if (auto* type = typeOf(airSteps > 0 ? takeOffN : groundedN)) ++type->leftRoad;
      restartAfter(airSteps > 0 ? takeOffN : groundedN);
      continue;
    }
    // Comes last, so a frame already counted as leaving the road is not counted as a wall hit as
    // well.
    if (t.watch->hit) {
      ++r.wallHits;
      if (auto* type = typeOf(groundedN)) ++type->wallHits;
      restartAfter(groundedN);
    }
  }
  // farthest is still -1 if the tracker never reported a piece.
  r.sections = std::max(0, farthest);
  return r;
}

void accumulate(TopSpeedTrialResult& total, const TopSpeedTrialResult& other) {
  // An empty total takes the first result whole, piece names included.
  if (total.pieces.empty()) {
    total = other;
    return;
  }
  total.sections += other.sections;
  total.wallHits += other.wallHits;
  total.leftRoad += other.leftRoad;
  total.longestAirSeconds = std::max(total.longestAirSeconds, other.longestAirSeconds);
  total.topSpeed = std::max(total.topSpeed, other.topSpeed);
  total.fastest = std::max(total.fastest, other.fastest);
  // Pieces are paired by index, so both results must come from the same style for the sums to mean
  // anything.
  for (std::size_t i = 0; i < total.pieces.size() && i < other.pieces.size(); ++i) {
    auto& a = total.pieces[i];
    const auto& b = other.pieces[i];
    a.driven += b.driven;
    a.wallHits += b.wallHits;
    a.leftRoad += b.leftRoad;
    a.jumps += b.jumps;
    a.longestAirSeconds = std::max(a.longestAirSeconds, b.longestAirSeconds);
    a.longestJumpMetres = std::max(a.longestJumpMetres, b.longestJumpMetres);
  }
}

} // namespace content
