// Tyre smoke and skid marks: which wheel's effects emit for the surface under it,
// the drift, the throttle and the handbrake; the smoke rate; the visible wheels'
// spin and steer; and the calls the run makes around a crash and a continue.
#include "CarRig.h"
#include "support/TestWorld.h"

#include "car/CarWheelFX.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include "engine/render/Rendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace velora;
using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr SurfaceType T = SurfaceType::tarmac, D = SurfaceType::dirt, U = SurfaceType::unspecified,
                      N = SurfaceType::none;

struct CarWheelFXTest : ::testing::Test {
  testing_support::TestWorld world;
  CarConfiguration record;
  cartest::CarRig car{world, record};
  CarWheelFX* fx = nullptr;
  GameObject* containers[4] = {};
  GameObject* wheels[4] = {};

  GameObject& effectTemplate(const char* name, bool smoke) {
    GameObject& o = world.createObject(name);
    o.setActive(false);
    if (smoke) o.addComponent<engine::ParticleSystem>();
    else o.addComponent<engine::TrailRenderer>();
    return o;
  }

  CarWheelFXTest() {
    record.WheelDiameter = 0.5f;
    record.DownforceAccelerationPerMS = 0.0f;
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
      containers[i] = &world.createObject(names[i], &car.object->transform());
      wheels[i] = &world.createObject("Wheel", &containers[i]->transform()); // as the body view puts it
    }
    // Added to the live car: it sets its effects up at once.
    const CarWheelFX::SurfaceEffectConfiguration tarmac{T, effectTemplate("Smoke", true),
                                                        effectTemplate("Marks", false), 10, 100};
    const CarWheelFX::SurfaceEffectConfiguration dirt{D, effectTemplate("Dust", true), effectTemplate("Ruts", false),
                                                      20, 200};
    car.object->setActive(false);
    fx = &car.object->addComponent<CarWheelFX>();
    fx->_flWheelContainer = *containers[0];
    fx->_frWheelContainer = *containers[1];
    fx->_rlWheelContainer = *containers[2];
    fx->_rrWheelContainer = *containers[3];
    fx->_surfaceEffectConfigurations = {tarmac, dirt};
    car.object->setActive(true);
  }

  void ground(SurfaceType fl, SurfaceType fr, SurfaceType rl, SurfaceType rr) {
    CarSuspension::WheelHits hits{};
    const SurfaceType s[4] = {fl, fr, rl, rr};
    for (int i = 0; i < 4; ++i) {
      if (s[i] == N) continue;
      engine::RaycastHit hit;
      if (s[i] != U) hit.userValue = static_cast<std::uint32_t>(s[i]) + 1u; // the road's surface mark
      hits[i] = hit;
    }
    car.suspension->wheelHits = hits;
  }
  /// Moving at `speed`, the velocity `slipDegrees` to the car's right of its heading.
  void slide(float slipDegrees, float speed) {
    const float a = slipDegrees * math::kDeg2Rad;
    car.body->setVelocity(Vec3(std::sin(a), 0.0f, std::cos(a)) * speed);
  }
  /// Per wheel: 'S' smoke and marks, 'M' marks only, '.' nothing, all from the
  /// set of the wheel's own surface; any other set emitting is shown as '!'.
  std::string emitting() const {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      char c = '.';
      for (const auto& e : fx->Effects(i)) {
        const bool marks = e.SkidMarks->emitting, smoke = e.SmokeParticles->emissionEnabled;
        if (!marks && !smoke) continue;
        const bool own = e.SurfaceType == car.controller->GetWheelSurfaceTypes()[static_cast<std::size_t>(i)];
        c = !own ? '!' : (smoke && marks ? 'S' : (marks ? 'M' : '?'));
      }
      out += c;
    }
    return out;
  }
  float wheelTurn(int i) const { return math::angle(math::identity(), wheels[i]->transform().localRotation()); }
  float steer(int i) const { return math::deltaAngle(0.0f, containers[i]->transform().localEulerAngles().y); }
};

TEST_F(CarWheelFXTest, EveryWheelGetsOneEffectSetPerSurfaceAheadOfItsModel) {
  for (int i = 0; i < 4; ++i) {
    const engine::Transform& c = containers[i]->transform();
    ASSERT_EQ(c.childCount(), 2u);
    EXPECT_EQ(c.child(0).gameObject().name(), "EffectContainer");
    EXPECT_EQ(&c.child(1).gameObject(), wheels[i]); // the model stays the second child
    const auto& effects = fx->Effects(i);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].SurfaceType, T);
    EXPECT_EQ(effects[1].SurfaceType, D);
    EXPECT_EQ(effects[1].MaxParticleEmissionRateOverTime, 200);
    for (const auto& e : effects) {
      ASSERT_TRUE(e.SkidMarks && e.SmokeParticles);
      EXPECT_TRUE(e.SkidMarks->transform().isChildOf(c.child(0)));
      EXPECT_TRUE(math::equal(e.SkidMarks->transform().localPosition(), fx->_tyreMarksEmitterPositionOffset));
      EXPECT_EQ(e.SkidMarks->time, fx->effectsTimeAlive);
      EXPECT_FALSE(e.SkidMarks->emitting);
      EXPECT_FALSE(e.SmokeParticles->emissionEnabled);
    }
  }
}

TEST_F(CarWheelFXTest, OnlyTheSetOfTheSurfaceUnderAWheelEmits) {
  struct Case {
    const char* what;
    SurfaceType fl, fr, rl, rr;
    float slipDegrees, speed, throttle;
    bool handbrake;
    const char* expected;
  } cases[] = {
      {"a 20 degree drift under throttle: rear wheels only", T, T, T, T, 20, 15, 1, false, "..SS"},
      {"past the 30 degree steering limit the fronts join in", T, T, T, T, 40, 15, 1, false, "SSSS"},
      {"drifting the other way", T, T, T, T, -40, 15, 1, false, "SSSS"},
      {"on dirt the dirt set emits", D, D, D, D, 20, 15, 1, false, "..SS"},
      {"each wheel its own surface", T, D, D, T, 40, 15, 1, false, "SSSS"},
      {"a wheel in the air emits nothing", T, T, N, T, 20, 15, 1, false, "...S"},
      {"ground without road properties has no effects", U, U, U, U, 40, 15, 1, false, "...."},
      {"under the drift threshold", T, T, T, T, 4, 15, 1, false, "...."},
      {"throttle at 0.2 is not enough", T, T, T, T, 40, 15, 0.2f, false, "...."},
      {"handbrake at speed: smoke and marks everywhere", T, T, T, T, 0, 5, 0.5f, true, "SSSS"},
      {"handbrake at walking pace: marks only", D, D, D, D, 0, 0.9f, 0.5f, true, "MMMM"},
      {"no throttle: nothing, handbrake or not", T, T, T, T, 40, 15, 0, true, "...."},
  };
  for (const Case& c : cases) {
    ground(c.fl, c.fr, c.rl, c.rr);
    slide(c.slipDegrees, c.speed);
    car.controller->UpdateControls(0, c.throttle, c.handbrake);
    fx->physicsStep();
    EXPECT_EQ(emitting(), c.expected) << c.what;
  }
}

TEST_F(CarWheelFXTest, NothingEmitsWithTheSwitchesOffOrTheDrivetrainHalted) {
  ground(T, T, T, T);
  slide(40, 15);
  car.controller->UpdateControls(0, 1, true);
  fx->SetEmitable(false);
  fx->physicsStep();
  EXPECT_EQ(emitting(), "....");

  fx->_showTyreMarks = true; // the run writes the switches one by one too
  fx->physicsStep();
  EXPECT_EQ(emitting(), "MMMM");

  fx->SetEmitable(true);
  car.drivetrain->setEnabled(false);
  fx->physicsStep();
  EXPECT_EQ(emitting(), "....");
}

TEST_F(CarWheelFXTest, SmokeThickensWithTheDriftAngle) {
  ground(T, T, D, D);
  car.controller->UpdateControls(0, 1, false);
  slide(3, 15); // below the threshold the drift counts as 0
  fx->physicsStep();
  EXPECT_EQ(fx->Effects(0)[0].SmokeParticles->rateOverTime, 10.0f);
  EXPECT_EQ(fx->Effects(0)[1].SmokeParticles->rateOverTime, 20.0f); // every set, emitting or not
  slide(45, 15);
  fx->physicsStep();
  EXPECT_EQ(fx->Effects(0)[0].SmokeParticles->rateOverTime, 32.0f); // 10 + 90 / 4, rounded down
  EXPECT_EQ(fx->Effects(3)[1].SmokeParticles->rateOverTime, 65.0f); // 20 + 180 / 4
}

TEST_F(CarWheelFXTest, WheelsRollWithTheCarAndSpinUpUnderThrottle) {
  ground(T, T, T, T);
  const float step = 1.0f / 60.0f;
  // Gently on the throttle: the wheels roll, 10 m/s on a radius of 0.25 m.
  slide(0, 10);
  car.controller->UpdateControls(0, 0.1f, false);
  fx->physicsStep();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(wheelTurn(i), 40.0f * math::kRad2Deg * step, 1e-2f);
  // Full throttle from a standstill: wheel-spin at the least drive spin.
  slide(0, 0);
  car.controller->UpdateControls(0, 1, false);
  const float before = wheelTurn(2);
  fx->physicsStep();
  EXPECT_NEAR(wheelTurn(2) - before, 10.0f * math::kRad2Deg * step, 1e-2f);
  // Off the throttle nothing turns.
  slide(0, 10);
  car.controller->UpdateControls(0, 0, false);
  const float still = wheelTurn(0);
  fx->physicsStep();
  EXPECT_EQ(wheelTurn(0), still);
}

TEST_F(CarWheelFXTest, FrontWheelsEaseTowardsTheWayTheCarTravels) {
  ground(T, T, T, T);
  car.controller->UpdateControls(0, 1, false);
  slide(20, 15); // travelling 20 degrees to the right of the nose
  fx->physicsStep();
  EXPECT_NEAR(steer(0), 20.0f * 4.0f / 60.0f, 1e-3f); // eased at 4 per second
  for (int i = 0; i < 300; ++i) fx->physicsStep();
  EXPECT_NEAR(steer(0), 20.0f, 0.01f);
  EXPECT_NEAR(steer(1), 20.0f, 0.01f);
  EXPECT_NEAR(steer(2), 0.0f, 1e-4f);
  slide(-80, 15); // beyond the limit
  for (int i = 0; i < 300; ++i) fx->physicsStep();
  EXPECT_NEAR(steer(0), -30.0f, 0.01f);
  // Released throttle: the wheels stay where they are.
  car.controller->UpdateControls(0, 0, false);
  slide(0, 15);
  fx->physicsStep();
  EXPECT_NEAR(steer(0), -30.0f, 0.01f);
}

TEST_F(CarWheelFXTest, MarksStayForGoodAfterACrashAndCanBeCleared) {
  const auto& marks = *fx->Effects(2)[0].SkidMarks;
  fx->KeepEffectsAliveForever();
  EXPECT_EQ(marks.time, engine::TrailRenderer::kUnlimited);
  fx->RestoreEffectsMaxLifeTime();
  EXPECT_EQ(marks.time, fx->effectsTimeAlive);

  // Lay marks and smoke in a few frames of drifting, then clear them for a continue.
  // Headless, particles and trails move only where a picture is made of them.
  world.module<engine::Rendering>().setBackend(std::make_unique<engine::NullRenderBackend>(true));
  car.suspension->setEnabled(false); // keeps the ground given here
  ground(T, T, T, T);
  slide(40, 15);
  car.controller->UpdateControls(0, 1, false);
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  ASSERT_GT(marks.positionCount(), 10);
  ASSERT_GT(fx->Effects(2)[0].SmokeParticles->particleCount(), 0);
  fx->Clear();
  EXPECT_EQ(marks.positionCount(), 0);
  EXPECT_EQ(fx->Effects(2)[0].SmokeParticles->particleCount(), 0);
}

} // namespace
