// The car template: its copies are wired to their own parts, and the record
// places the bump stops.
#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarDrivetrain.h"
#include "car/CarFriction.h"
#include "car/CarSuspension.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace velora;
using engine::Vec3;

namespace {

// Compares each link in the copy with the component found on that same copy. A link left pointing
// at the template would be a different address and fail.
TEST(CarTemplate, ACopyIsWiredToItsOwnParts) {
  testing_support::TestWorld world;
  // Has to stay a reference, because the sharing check further down compares addresses.
  CarConfiguration& record = content::ae86(world);
  engine::GameObject& tmpl = content::makeCarTemplate(world, record);
  engine::GameObject& car = content::spawnCar(world, tmpl, Vec3(5, 0, 5));
  // The wiring checks prove something only if the copy is a separate object, so the test stops
  // here otherwise.
  ASSERT_NE(&car, &tmpl);

  auto* controller = car.getComponent<CarController>();
  auto* suspension = car.getComponent<CarSuspension>();
  EXPECT_EQ(controller->_suspension.get(), suspension);
  EXPECT_EQ(controller->_drivetrain.get(), car.getComponent<CarDrivetrain>());
  EXPECT_EQ(controller->_sidewaysFriction.get(), car.getComponent<CarFriction>());
  EXPECT_EQ(car.getComponent<CarDrivetrain>()->_carController.get(), controller);
  EXPECT_EQ(car.getComponent<CarFriction>()->_carController.get(), controller);
  // The bump stop is dereferenced next, so a missing one must end the test and not crash it.
  ASSERT_TRUE(suspension->_frontBumpStop);
  EXPECT_TRUE(suspension->_frontBumpStop->transform().isChildOf(car.transform()));
  EXPECT_TRUE(suspension->_rearBumpStop->transform().isChildOf(car.transform()));
  EXPECT_EQ(controller->GetCarConfiguration(), &record); // shared, not copied
  EXPECT_EQ(car.tag(), "Car");
  EXPECT_TRUE(car.activeInHierarchy());
  // Spawning wakes the copy alone; the template stays asleep for further copies.
  EXPECT_FALSE(tmpl.activeInHierarchy());
  // Resting on the ground point.
  EXPECT_NEAR(car.transform().position().y, record.TargetSuspensionLength - record.SuspensionAttachPoint, 1e-5f);
}

// Gives every field its own value, so that mixing up front and rear, or axle distance and track,
// shows in the result.
TEST(CarTemplate, BumpStopsFollowTheRecord) {
  testing_support::TestWorld world;
  CarConfiguration record = content::ae86(world); // a private copy to change
  // These fields must be set before the template is made: the bump stops are read straight from
  // it, with no spawn or frame in between.
  record.SuspensionAttachPoint = 0.3f;
  record.MinSuspensionLength = 0.2f;
  record.FrontAxleDistanceFromCenter = 1.4f;
  record.RearAxleDistanceFromCenter = 1.3f;
  record.FrontWheelsDistance = 1.5f;
  record.RearWheelsDistance = 1.6f;
  engine::GameObject& car = content::makeCarTemplate(world, record);
  auto* suspension = car.getComponent<CarSuspension>();
  const auto& front = suspension->_frontBumpStop->transform();
  const auto& rear = suspension->_rearBumpStop->transform();
  // The z is the front axle distance as it stands, and x is 0, so the stop sits on the car's
  // centre line.
  EXPECT_TRUE(engine::math::equal(front.localPosition(), Vec3(0, 0.6f, 1.4f)));
  // The y scale is half the track: 1.5 / 2 = 0.75 here and 1.6 / 2 = 0.8 at the rear.
  EXPECT_TRUE(engine::math::equal(front.localScale(), Vec3(1, 0.75f, 1)));
  // The rear distance of 1.3 turns negative, as that axle lies behind the centre.
  EXPECT_TRUE(engine::math::equal(rear.localPosition(), Vec3(0, 0.6f, -1.3f)));
  EXPECT_TRUE(engine::math::equal(rear.localScale(), Vec3(1, 0.8f, 1)));
}

TEST(CarTemplate, TheRecordHasBodyAndWheelModelsWithColouredMeshes) {
  testing_support::TestWorld world;
  const CarConfiguration& record = content::ae86(world);
  EXPECT_EQ(&content::ae86(world), &record); // one record per world
  for (const auto& model : {record.Body, record.Wheel}) {
    ASSERT_TRUE(model);
    auto* filter = model->getComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    const engine::Mesh& mesh = *filter->mesh;
    EXPECT_GT(mesh.triangleCount(), 10u);
    // Colours and normals are per vertex, so all three arrays must have the same length to be read
    // by one index.
    EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
  }
  // The wheel model is authored at diameter 1.
  const engine::Mesh& wheel = *record.Wheel->getComponent<engine::MeshFilter>()->mesh;
  EXPECT_NEAR(wheel.bounds.size().y, 1.0f, 0.01f);
}

} // namespace
