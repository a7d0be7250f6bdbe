// The visible car: a new record rebuilds body and wheels at its wheel size with
// the right-hand wheels mirrored; the wheels sit on the ground the suspension
// found, never above the rolled attach height; the body rolls into slides.
#include "CarRig.h"
#include "support/TestWorld.h"

#include "car/CarBodyTilt.h"
#include "car/CarBodyView.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace velora;
using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

namespace {

TEST(CarBodyView, ANewRecordReplacesTheBodyAndAllFourWheels) {
  testing_support::TestWorld world;
  CarConfiguration& first = content::ae86(world);
  GameObject& tmpl = content::makeCarTemplate(world, first);
  GameObject& car = content::spawnCar(world, tmpl, Vec3(0));
  world.frame(0.0f); // the controller installs its record before the first frame
  auto* view = car.getComponent<CarBodyView>();
  ASSERT_TRUE(view->_body && view->_wheels[0]);
  const engine::Handle<GameObject> oldBody = view->_body, oldWheel = view->_wheels[3];

  CarConfiguration second = first;
  second.WheelDiameter = 0.7f;
  GameObject& body = world.createObject("Other Body");
  GameObject& wheel = world.createObject("Other Wheel");
  body.setActive(false);
  wheel.setActive(false);
  second.Body = body;
  second.Wheel = wheel;
  car.getComponent<CarController>()->SetCarConfiguration(second);

  ASSERT_TRUE(view->_body);
  EXPECT_EQ(view->_body->name(), "Other Body");
  EXPECT_TRUE(view->_body->activeInHierarchy());
  EXPECT_EQ(view->_body->transform().parent(), &view->_bodyContainer->transform());
  const GameObject* containers[4] = {view->_flWheelContainer.get(), view->_frWheelContainer.get(),
                                     view->_rlWheelContainer.get(), view->_rrWheelContainer.get()};
  for (int i = 0; i < 4; ++i) {
    const GameObject* w = view->_wheels[static_cast<std::size_t>(i)].get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), "Other Wheel");
    // The wheel effects' holder first, then the model; the old one is out at once.
    ASSERT_EQ(containers[i]->transform().childCount(), 2u) << i;
    EXPECT_EQ(&containers[i]->transform().child(1).gameObject(), w);
    const float mirror = i % 2 == 1 ? -1.0f : 1.0f;
    EXPECT_TRUE(math::equal(w->transform().localScale(), Vec3(0.7f * mirror, 0.7f, 0.7f))) << i;
  }
  world.frame(1.0f / 60.0f);
  EXPECT_FALSE(oldBody);
  EXPECT_FALSE(oldWheel);
}

struct WheelPlacement : ::testing::Test {
  testing_support::TestWorld world;
  CarConfiguration record;
  cartest::CarRig car{world, record};
  CarBodyView* view = nullptr;
  CarBodyTilt* tilt = nullptr;
  GameObject* containers[4] = {};

  WheelPlacement() {
    record.SuspensionAttachPoint = 0.5f;
    record.MinSuspensionLength = 0.3f;
    record.TargetSuspensionLength = 0.7f;
    record.MaxSuspensionLength = 0.9f;
    record.WheelDiameter = 0.6f;
    record.FrontWheelsDistance = 1.5f;
    record.RearWheelsDistance = 1.7f;
    car.controller->SetCarConfiguration(record);
    tilt = &car.object->addComponent<CarBodyTilt>();
    view = &car.object->addComponent<CarBodyView>();
    for (int i = 0; i < 4; ++i) containers[i] = &world.createObject("Wheel", &car.object->transform());
    view->_flWheelContainer = *containers[0];
    view->_frWheelContainer = *containers[1];
    view->_rlWheelContainer = *containers[2];
    view->_rrWheelContainer = *containers[3];
  }
  float wheelY(int i) const { return containers[i]->transform().localPosition().y; }
};

TEST_F(WheelPlacement, WheelsRestOnTheirHitsBelowTheRolledAttachHeight) {
  // Attach 0.5, radius 0.3: no wheel centre above 0.2 unrolled; hanging free at 0.5 - 0.9 + 0.3.
  const float a = std::tan(10.0f * math::kDeg2Rad) * 0.75f, b = std::tan(10.0f * math::kDeg2Rad) * 0.85f;
  struct Case {
    const char* what;
    std::optional<float> ground[4]; // car-frame height of each wheel's hit
    float roll;                     // degrees
    float expected[4];
  } cases[] = {
      {"all in the air", {}, 0, {-0.1f, -0.1f, -0.1f, -0.1f}},
      {"on flat ground at rest", {-0.2f, -0.2f, -0.2f, -0.2f}, 0, {0.1f, 0.1f, 0.1f, 0.1f}},
      {"one wheel in the air", {-0.2f, std::nullopt, -0.2f, -0.2f}, 0, {0.1f, -0.1f, 0.1f, 0.1f}},
      {"a bump pushes no wheel above the limit", {0.05f, -0.35f, -0.2f, 0.0f}, 0, {0.2f, -0.05f, 0.1f, 0.2f}},
      // Hits 0.3 below the wheel centres' limit; a lean lowers one side's limit, raises the other's.
      {"leaning left: the left wheels tuck in", {0.0f, 0.0f, 0.0f, 0.0f}, 10, {0.2f - a, 0.3f, 0.2f - b, 0.3f}},
      {"leaning right: the right ones", {0.0f, 0.0f, 0.0f, 0.0f}, -10, {0.3f, 0.2f - a, 0.3f, 0.2f - b}},
  };
  for (const Case& c : cases) {
    bool anyHit = false;
    CarSuspension::WheelHits hits{};
    for (int i = 0; i < 4; ++i)
      if (c.ground[i]) {
        engine::RaycastHit hit;
        hit.point = car.object->transform().transformPoint(Vec3(0.0f, *c.ground[i], 0.0f));
        hits[static_cast<std::size_t>(i)] = hit;
        anyHit = true;
      }
    if (anyHit) car.suspension->wheelHits = hits;
    else car.suspension->wheelHits.reset();
    tilt->_lastRoll = c.roll;
    view->lateUpdate();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(wheelY(i), c.expected[i], 1e-5f) << c.what << ", wheel " << i;
  }
  // x and z are the attach points'.
  EXPECT_TRUE(math::equal(containers[1]->transform().localPosition(), Vec3(0.75f, 0.2f - a, 1.42f)));
  EXPECT_TRUE(math::equal(containers[2]->transform().localPosition(), Vec3(-0.85f, 0.3f, -1.28f)));
}

TEST_F(WheelPlacement, TheBodyLeansIntoASlideUpToItsLimit) {
  GameObject& body = world.createObject("Body", &car.object->transform());
  tilt->_bodyToRoll = body;
  record.DownforceAccelerationPerMS = 0.0f; // nothing but the given slide moves the car
  struct Case {
    const char* what;
    Vec3 velocity; // car frame
    float roll;    // degrees, settled
  } cases[] = {
      {"straight ahead", {0, 0, 20}, 0},
      {"half the full slide to the right", {15, 0, 10}, -5},
      {"full slide to the right", {30, 0, 5}, -10},
      {"beyond it to the left", {-45, 0, 0}, 10},
  };
  for (const Case& c : cases) {
    car.body->setVelocity(c.velocity);
    for (int i = 0; i < 90; ++i) world.frame(1.0f / 60.0f);
    car.body->setVelocity(c.velocity); // the roll eases in over the frames
    world.frame(1.0f / 60.0f);
    EXPECT_NEAR(tilt->_lastRoll, c.roll, 0.01f) << c.what;
    EXPECT_NEAR(tilt->GetRollRadians(), c.roll * math::kDeg2Rad, 1e-3f) << c.what;
    EXPECT_NEAR(math::deltaAngle(0.0f, body.transform().localEulerAngles().z), c.roll, 0.01f) << c.what;
  }
}

} // namespace
