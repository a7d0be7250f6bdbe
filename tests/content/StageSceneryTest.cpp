// Each stage's scenery on its road: props stand at the laid pieces' anchors and go
// with their piece, the same seed dresses the road the same way, the props a car
// can hit are invisible to the wheel and tracker rays, and lamps light the road
// after dark.
#include "content/Content.h"
#include "content/common/GameLayers.h"
#include "content/common/LaunchOptions.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenery/SceneryKit.h"

#include "camera/EnablePhysicsUponTrigger.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct RoadWithScenery {
  std::ostringstream out;
  testing_support::TestWorld world;
  RoadWithScenery(const std::string& scene, std::uint64_t seed) {
    content::registerScenes(world.sceneRegistry());
    auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
    launch.output = &out;
    launch.seed = seed;
    EXPECT_TRUE(world.loadScene(scene));
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  velora::RoadGenerator& generator() { return *world.findObjectOfType<velora::RoadGenerator>(); }
  /// Every prop standing on a laid piece: "N name x z", in road order.
  std::vector<std::string> props() {
    std::vector<std::string> out;
    for (const auto& h : generator().currentPieces) {
      auto* piece = dynamic_cast<velora::VeloraRoadSection*>(h.get());
      Transform* anchors = piece ? piece->transform().find("Prop Anchors") : nullptr;
      if (!anchors) continue;
      for (Transform* anchor : anchors->children())
        for (Transform* prop : anchor->children()) {
          if (!prop->gameObject().activeSelf()) continue;
          const Vec3 p = prop->position();
          out.push_back(std::to_string(piece->N) + " " + prop->gameObject().name() + " " +
                        std::to_string(std::lround(p.x * 10)) + " " + std::to_string(std::lround(p.z * 10)));
        }
    }
    return out;
  }
};

TEST(StageScenery, PropsStandOnLaidPiecesAndGoWithThem) {
  RoadWithScenery road("road-test", 5);
  road.run(120);
  ASSERT_GT(road.props().size(), 20u) << "fifteen pieces of forest road carry trees";
  // A prop on the oldest piece: gone once the walker leaves that piece behind.
  auto* oldest = road.generator().Oldest();
  ASSERT_NE(oldest, nullptr);
  Handle<GameObject> prop;
  for (Transform* anchor : oldest->transform().find("Prop Anchors")->children())
    if (anchor->childCount() > 0) prop = anchor->child(0).gameObject();
  ASSERT_TRUE(prop);
  const long removed = road.generator().PiecesRemoved();
  while (road.generator().PiecesRemoved() < removed + 10) road.run(30);
  EXPECT_FALSE(prop) << "removed with its piece";
}

TEST(StageScenery, TheSameSeedDressesTheRoadTheSameWay) {
  for (const char* scene : {"road-test", "road-test-tokyo2"}) {
    RoadWithScenery a(scene, 21), b(scene, 21), c(scene, 22);
    a.run(600);
    b.run(600);
    c.run(600);
    EXPECT_EQ(a.props(), b.props()) << scene;
    EXPECT_NE(a.props(), c.props()) << scene;
  }
}

TEST(StageScenery, PropsACarCanHitAreOutOfEveryRaysWay) {
  RoadWithScenery road("road-test-industrial", 3);
  road.run(1);
  auto* kit = road.world.findObjectOfType<content::SceneryKit>();
  ASSERT_NE(kit, nullptr);
  ASSERT_FALSE(kit->verge.empty());
  PhysicsWorld& physics = road.world.module<PhysicsWorld>();
  int tried = 0;
  for (const auto& slot : kit->verge) {
    ASSERT_TRUE(slot.prop);
    if (!slot.prop->getComponent<velora::EnablePhysicsUponTrigger>()) continue;
    GameObject& prop = road.world.instantiate(*slot.prop);
    prop.transform().setPosition({500.0f, 0.0f, 500.0f});
    prop.setActive(true);
    road.run(1);
    // Down through the prop to its foot, short of the field below. The wheels' rays
    // look for the road layer, the tracker's for everything but "Ignore Raycast":
    // neither finds a prop.
    const Vec3 above(500.0f, 20.0f, 500.0f);
    EXPECT_FALSE(physics.raycast(above, -math::kUp, 20.05f, LayerMask::of(content::kLayerRoad))) << prop.name();
    EXPECT_FALSE(physics.raycast(above, -math::kUp, 20.05f)) << prop.name();
    EXPECT_TRUE(physics.raycast(above, -math::kUp, 20.05f, LayerMask::of(content::kLayerProps))) << "it is there";
    EXPECT_NE(prop.layer(), content::kLayerWalls) << "touching a prop never ends a run";
    ++tried;
  }
  EXPECT_GT(tried, 0);
}

TEST(StageScenery, AfterDarkEveryLampPoolsItsLightOnTheRoad) {
  for (const char* stage : {"wangan", "dock", "tokyo2"}) {
    RoadWithScenery r("road-test-" + std::string(stage), 3);
    r.run(240);
    int lamps = 0;
    for (const auto& h : r.generator().currentPieces) {
      Transform* anchors = h.get() ? h->transform().find("Prop Anchors") : nullptr;
      if (!anchors) continue;
      for (Transform* anchor : anchors->children())
        for (Transform* prop : anchor->children()) {
          if (prop->gameObject().name() != "Lamp" || !prop->gameObject().activeSelf()) continue;
          ++lamps;
          Transform* pool = prop->find(content::kLightPoolName);
          ASSERT_NE(pool, nullptr) << stage;
          // On the road beside the wall, a hair above it: the field lies lower on crests.
          EXPECT_NEAR(pool->position().y, anchor->position().y + 0.03f, 1e-3f) << stage;
          const auto* light = pool->gameObject().getComponent<MeshRenderer>();
          ASSERT_NE(light, nullptr);
          EXPECT_EQ(light->material()->shader, Shader::additive) << stage;
          const Bounds b = light->bounds();
          EXPECT_GT(b.extents.x + b.extents.z, 4.0f) << stage << ": a pool, not a spot";
        }
    }
    EXPECT_GT(lamps, 0) << stage;
  }
}

} // namespace
