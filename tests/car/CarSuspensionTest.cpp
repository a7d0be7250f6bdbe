// The suspension's rays in the physics world: what counts as ground, and where the
// visible wheels belong.
#include "TestTrackFixture.h"

#include "content/common/GameLayers.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

using namespace velora;
using engine::Vec3;

namespace {

TEST(CarSuspension, TheCarsOwnCollidersAreNeverGround) {
  cartest::TestTrack track;
  // A plate under the car, on the road layer, between the attach points and the road.
  engine::GameObject& plate = track.world.createObject("Plate", &track.car->transform());
  plate.setLayer(content::kLayerRoad);
  plate.transform().setLocalPosition(Vec3(0, 0.2f, 0));
  plate.addComponent<engine::BoxCollider>().setSize(Vec3(3, 0.05f, 5));
  track.run(1.0f / 60.0f);
  ASSERT_TRUE(track.suspension->GetWheelHits());
  for (const auto& hit : *track.suspension->GetWheelHits()) EXPECT_FALSE(hit); // not cast again to the road
  EXPECT_FALSE(track.controller->IsGrounded());
}

TEST(CarSuspension, WheelsRestOnTheirHitsAndHangWithout) {
  cartest::TestTrack track;
  const CarConfiguration& c = *track.controller->GetCarConfiguration();
  const float radius = c.WheelDiameter * 0.5f;
  // Before any step: hanging at full extension.
  for (const Vec3& p : track.suspension->GetLocalWheelPositions())
    EXPECT_NEAR(p.y, c.SuspensionAttachPoint - c.MaxSuspensionLength + radius, 1e-5f);
  track.run(1.0f);
  const auto positions = track.suspension->GetLocalWheelPositions();
  for (int i = 0; i < 4; ++i) {
    const Vec3 attach = track.suspension->LocalAttachPoint(i);
    EXPECT_FLOAT_EQ(positions[i].x, attach.x) << i;
    EXPECT_FLOAT_EQ(positions[i].z, attach.z) << i;
    // On flat ground at rest: the road lies one target length below the attach point.
    EXPECT_NEAR(positions[i].y, c.SuspensionAttachPoint - c.TargetSuspensionLength + radius, 0.01f) << i;
  }
}

TEST(CarSuspension, AttachPointsFollowTheRecord) {
  cartest::TestTrack track;
  const CarConfiguration& c = *track.controller->GetCarConfiguration();
  const Vec3 expected[4] = {{-c.FrontWheelsDistance / 2, c.SuspensionAttachPoint, c.FrontAxleDistanceFromCenter},
                            {c.FrontWheelsDistance / 2, c.SuspensionAttachPoint, c.FrontAxleDistanceFromCenter},
                            {-c.RearWheelsDistance / 2, c.SuspensionAttachPoint, -c.RearAxleDistanceFromCenter},
                            {c.RearWheelsDistance / 2, c.SuspensionAttachPoint, -c.RearAxleDistanceFromCenter}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(engine::math::equal(track.suspension->LocalAttachPoint(i), expected[i])) << i;
}

} // namespace
