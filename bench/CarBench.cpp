// One physics step of the car (four wheel rays, suspension, drive, friction and the
// world step, with its look: body roll, wheels, smoke and skid marks) against
// Bullet's own ray-cast vehicle on the same flat ground, both turning circles under
// full throttle. BM_CarStepOverBulletVehicle times the two alternately in one run
// and reports car time / vehicle time as "ratio"; BM_CarStepLookOff is the car
// without its look.
#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "car/CarBodyTilt.h"
#include "car/CarBodyView.h"
#include "car/CarController.h"
#include "car/CarWheelFX.h"
#include "content/cars/Ae86.h"
#include "content/common/GameLayers.h"
#include "content/cars/CarTemplate.h"
#include "car/RoadProperties.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <chrono>
#include <memory>

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Flat ground shared by both: a box 600 x 1 x 1400 m whose top is at y = 0.
const btVector3 kGroundHalf(300, 0.5f, 700);

/// Our car on the ground, circling: drifting, with its body, wheels, smoke and
/// skid marks unless `look` is false (then only the physics car works).
struct VeloraCar {
  bench_support::ServicedWorld world;
  velora::CarController* controller = nullptr;

  explicit VeloraCar(bool look = true) {
    content::nameGameLayers(world.module<engine::PhysicsWorld>().layers());
    engine::GameObject& ground = world.createObject("Ground");
    ground.setLayer(content::kLayerRoad);
    ground.transform().setPosition(engine::Vec3(0, -0.5f, 0));
    ground.addComponent<engine::BoxCollider>().setSize(engine::Vec3(600, 1, 1400));
    ground.addComponent<velora::RoadProperties>().MarkColliders(); // as content marks its road
    engine::GameObject& tmpl = content::makeCarTemplate(world, content::ae86(world));
    engine::GameObject& car = content::spawnCar(world, tmpl, engine::Vec3(0));
    controller = car.getComponent<velora::CarController>();
    if (!look) {
      car.getComponent<velora::CarBodyView>()->setEnabled(false);
      car.getComponent<velora::CarBodyTilt>()->setEnabled(false);
      car.getComponent<velora::CarWheelFX>()->setEnabled(false);
    }
    for (int i = 0; i < 120; ++i) world.frame(kStep); // settle before timing
    controller->UpdateControls(1, 1, false);
    for (int i = 0; i < 120; ++i) world.frame(kStep);
  }
  void step() { world.frame(kStep); }
};

/// Bullet's ray-cast vehicle with the ae86's mass, size and wheel places.
struct BulletCar {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{kGroundHalf};
  btBoxShape chassisShape{btVector3(0.8f, 0.5f, 2.05f)};
  std::unique_ptr<btRigidBody> ground, chassis;
  std::unique_ptr<btDefaultMotionState> groundMotion, chassisMotion;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  BulletCar() {
    world.setGravity(btVector3(0, -9.81f, 0));
    groundMotion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground = std::make_unique<btRigidBody>(0.0f, groundMotion.get(), &groundShape);
    world.addRigidBody(ground.get());

    const btScalar mass = 1000;
    btVector3 inertia;
    chassisShape.calculateLocalInertia(mass, inertia);
    chassisMotion =
        std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)));
    chassis = std::make_unique<btRigidBody>(mass, chassisMotion.get(), &chassisShape, inertia);
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(chassis.get());

    btRaycastVehicle::btVehicleTuning tuning;
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    world.addAction(vehicle.get());
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    const btScalar rest = 0.3f, radius = 0.3f;
    const btVector3 points[4] = {{-0.675f, -0.1f, 1.25f}, {0.675f, -0.1f, 1.25f}, {-0.675f, -0.1f, -1.15f},
                                 {0.675f, -0.1f, -1.15f}};
    for (int i = 0; i < 4; ++i) {
      btWheelInfo& w = vehicle->addWheel(points[i], down, axle, rest, radius, tuning, i < 2);
      w.m_suspensionStiffness = 20;
      w.m_wheelsDampingRelaxation = 2.3f;
      w.m_wheelsDampingCompression = 4.4f;
      w.m_frictionSlip = 1.2f;
      w.m_maxSuspensionForce = 20000;
    }
    for (int i = 0; i < 120; ++i) world.stepSimulation(kStep, 1, kStep);
    vehicle->applyEngineForce(3000, 2);
    vehicle->applyEngineForce(3000, 3);
    vehicle->setSteeringValue(0.3f, 0);
    vehicle->setSteeringValue(0.3f, 1);
    for (int i = 0; i < 120; ++i) world.stepSimulation(kStep, 1, kStep);
  }
  void step() { world.stepSimulation(kStep, 1, kStep); }
};

/// Both cars must be driving on the ground, or the figures mean nothing.
bool driving(benchmark::State& state, VeloraCar& ours, BulletCar& theirs) {
  if (!ours.controller->IsGrounded() || engine::math::magnitude(ours.controller->GetVelocity()) < 5.0f) {
    state.SkipWithError("the car is not driving on the ground");
    return false;
  }
  const btRigidBody& chassis = *theirs.chassis;
  int contacts = 0;
  for (int i = 0; i < theirs.vehicle->getNumWheels(); ++i) contacts += theirs.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
  if (contacts < 4 || chassis.getLinearVelocity().length() < 5.0f) {
    state.SkipWithError("the Bullet vehicle is not driving on the ground");
    return false;
  }
  return true;
}

void BM_CarStep(benchmark::State& state) {
  VeloraCar car;
  const std::uint64_t allocations = benchutil::AllocationCount();
  for (auto _ : state) car.step();
  // Drifting with smoke and skid marks, a step still allocates nothing.
  state.counters["allocations_per_step"] =
      static_cast<double>(benchutil::AllocationCount() - allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CarStep);

/// The same car with its look switched off: what the body view, the roll and the
/// wheel effects add is BM_CarStep less this.
void BM_CarStepLookOff(benchmark::State& state) {
  VeloraCar car(false);
  for (auto _ : state) car.step();
}
BENCHMARK(BM_CarStepLookOff);

void BM_BulletVehicleStep(benchmark::State& state) {
  BulletCar car;
  for (auto _ : state) car.step();
}
BENCHMARK(BM_BulletVehicleStep);

void BM_CarStepOverBulletVehicle(benchmark::State& state) {
  VeloraCar ours;
  BulletCar theirs;
  if (!driving(state, ours, theirs)) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, theirsTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.step();
    auto t1 = Clock::now();
    theirs.step();
    auto t2 = Clock::now();
    oursTime += t1 - t0;
    theirsTime += t2 - t1;
  }
  const double a = std::chrono::duration<double>(oursTime).count();
  const double b = std::chrono::duration<double>(theirsTime).count();
  state.counters["car_us"] = benchmark::Counter(a * 1e6 / static_cast<double>(state.iterations()));
  state.counters["bullet_us"] = benchmark::Counter(b * 1e6 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = b > 0 ? a / b : 0.0;
}
BENCHMARK(BM_CarStepOverBulletVehicle);

} // namespace
