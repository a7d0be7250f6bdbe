// The drift scene as a player sees it: mid-drift on tarmac the camera sees smoke
// and skid marks; once the car slides into the dirt, dust and ruts take over.
#include "car/CarController.h"
#include "car/CarWheelFX.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Rendering.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using velora::SurfaceType;

struct CarDriftScene : ::testing::Test {
  testing_support::TestWorld world;
  void SetUp() override {
    content::registerScenes(world.sceneRegistry());
    ASSERT_TRUE(world.loadScene("car-drift"));
  }
  void runTo(long frame) {
    while (world.time().frameCount() < frame) world.frame(1.0f / 60.0f);
  }
  velora::CarController& car() const { return *world.findObjectOfType<velora::CarController>(); }
  /// Rear wheels whose effects of the surface emit smoke and marks.
  int rearWheelsEmitting(SurfaceType surface) const {
    const auto& fx = *car().getComponent<velora::CarWheelFX>();
    int n = 0;
    for (int wheel : {2, 3})
      for (const auto& e : fx.Effects(wheel))
        if (e.SurfaceType == surface && e.SkidMarks->emitting && e.SmokeParticles->emissionEnabled) ++n;
    return n;
  }
};

TEST_F(CarDriftScene, SmokeAndMarksOnTarmacThenDustOnDirt) {
  // The frame the screenshot check shows.
  runTo(520);
  EXPECT_GT(car().GetDriftAngle() * engine::math::kRad2Deg, 15.0f);
  for (SurfaceType s : car().GetWheelSurfaceTypes()) EXPECT_EQ(s, SurfaceType::tarmac);
  EXPECT_EQ(rearWheelsEmitting(SurfaceType::tarmac), 2);
  const engine::RenderStats& seen = world.module<engine::Rendering>().lastFrameStats();
  EXPECT_GT(seen.particles, 50) << "smoke in view";
  EXPECT_GT(seen.trailVertices, 200) << "skid marks in view";

  runTo(900);
  for (SurfaceType s : car().GetWheelSurfaceTypes()) EXPECT_EQ(s, SurfaceType::dirt);
  EXPECT_EQ(rearWheelsEmitting(SurfaceType::dirt), 2);
  EXPECT_EQ(rearWheelsEmitting(SurfaceType::tarmac), 0);
  EXPECT_GT(world.module<engine::Rendering>().lastFrameStats().particles, 50) << "dust in view";
}

} // namespace
