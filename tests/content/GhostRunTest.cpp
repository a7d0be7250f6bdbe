// A run on a stage and seed with a kept best races that run's ghost: a picture
// only, with nothing a body, a ray, a sound or the tracker could meet. The proof:
// the same run again, its ghost on top of the car all the way, comes to the very
// same result, and the gap to the ghost stays near nothing.
#include "app/SystemsFixture.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "game/GameStateController.h"
#include "game/ScoreController.h"
#include "inventory/GameSettings.h"
#include "replay/GhostCar.h"
#include "replay/RunArchive.h"
#include "ui/GhostGapDisplay.h"
#include "support/TempFolder.h"

#include "engine/core/Log.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
constexpr float kFrame = 1.0f / 60.0f;

struct GhostRun : ::testing::Test {
  testing_support::SystemsWorld systems;
  engine::World& world() { return systems.world(); }

  void SetUp() override {
    content::registerScenes(world().sceneRegistry());
    auto& launch = world().addModule(std::make_unique<content::LaunchOptions>());
    launch.seed = 11;
    launch.autopilot = content::AutopilotSkill::skilled();
    systems.system<RunArchive>();
  }
  /// Plays the stage for `seconds` (or until the run ends) and leaves it; the recorded run's result.
  RunResult Play(float seconds, const std::function<void()>& eachFrame = {}) {
    EXPECT_TRUE(world().loadScene("forest"));
    world().frame(kFrame);
    for (int i = 0; i < int(seconds * 60.0f); ++i) {
      world().frame(kFrame);
      if (eachFrame) eachFrame();
    }
    world().loadScene("empty");
    world().frame(kFrame);
    const auto& last = systems.system<RunArchive>().LastRun();
    EXPECT_TRUE(last && last->result);
    return last && last->result ? *last->result : RunResult{};
  }
};

TEST_F(GhostRun, TheGhostTouchesNothingAndRacesTheSameRunToTheSameEnd) {
  const RunResult first = Play(25.0f);
  ASSERT_GT(first.score, 0);
  ASSERT_TRUE(systems.system<RunArchive>().KeptBest("forest", 11).run) << "the first run is kept";

  float farthestApart = 0.0f;
  int widestGap = 0;
  GhostCar* ghost = nullptr;
  const RunResult second = Play(25.0f, [&] {
    if (!ghost) {
      ghost = world().findObjectOfType<GhostCar>();
      ASSERT_NE(ghost, nullptr);
      engine::GameObject& root = ghost->gameObject();
      std::vector<engine::Collider*> colliders;
      std::vector<engine::RigidBody*> bodies;
      std::vector<engine::AudioSource*> sounds;
      root.getComponentsInChildren(colliders, true);
      root.getComponentsInChildren(bodies, true);
      root.getComponentsInChildren(sounds, true);
      EXPECT_TRUE(colliders.empty() && bodies.empty() && sounds.empty());
      std::function<void(engine::GameObject&)> check = [&](engine::GameObject& o) {
        EXPECT_EQ(o.layer(), engine::kLayerIgnoreRaycast) << o.name();
        EXPECT_EQ(o.tag(), "Untagged") << o.name();
        for (engine::Transform* c : o.transform().children()) check(c->gameObject());
      };
      check(root);
      EXPECT_NE(world().findObjectOfType<GhostGapDisplay>(), nullptr) << "the HUD shows the gap";
    }
    const engine::GameObject* car = world().findWithTag("Car");
    if (!car || ghost->Done()) return;
    farthestApart = std::max(farthestApart, glm::length(car->transform().position() - ghost->transform().position()));
    widestGap = std::max(widestGap, std::abs(ghost->ScoreGap()));
  });
  // The run itself is the same; only the coins differ (the first set the high score).
  EXPECT_EQ(second.score, first.score);
  EXPECT_EQ(second.distanceKm, first.distanceKm);
  EXPECT_EQ(second.durationS, first.durationS);
  EXPECT_EQ(second.end, first.end);
  EXPECT_EQ(second.curveDriftDeg, first.curveDriftDeg);
  EXPECT_LT(farthestApart, 0.5f) << "the ghost drives the same line";
  EXPECT_LE(widestGap, first.score / 50 + 2) << "the same run: no gap but the samples' rounding";
}

TEST_F(GhostRun, TurnedOffInTheSettingsThereIsNoGhost) {
  Play(3.0f);
  systems.system<GameSettings>().ghostsOn = false;
  ASSERT_TRUE(world().loadScene("forest"));
  world().frame(kFrame);
  EXPECT_EQ(world().findObjectOfType<GhostCar>(), nullptr);
  systems.system<GameSettings>().ghostsOn = true;
  ASSERT_TRUE(world().loadScene("forest"));
  world().frame(kFrame);
  world().frame(kFrame);
  EXPECT_NE(world().findObjectOfType<GhostCar>(), nullptr);
}

TEST_F(GhostRun, ADamagedKeptRunIsMovedAsideAndRacesNoGhost) {
  Play(3.0f);
  const std::filesystem::path kept = systems.folder() / "runs" / "forest-11.run";
  std::string bytes = testing_support::readBytes(kept);
  ASSERT_FALSE(bytes.empty());
  bytes.resize(bytes.size() / 2); // cut short, as by a full disk
  testing_support::writeBytes(kept, bytes);
  engine::LogCapture log;
  ASSERT_TRUE(world().loadScene("forest"));
  world().frame(kFrame);
  EXPECT_EQ(world().findObjectOfType<GhostCar>(), nullptr);
  EXPECT_EQ(log.count("is damaged"), 1);
  EXPECT_FALSE(std::filesystem::exists(kept));
}

} // namespace
