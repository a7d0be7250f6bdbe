#include "content/cars/CarTemplate.h"

#include "content/cars/CarFloor.h"

#include "car/CarBodyTilt.h"
#include "car/CarBodyView.h"
#include "car/CarConfiguration.h"
#include "car/CarConfigurationSetter.h"
#include "car/CarController.h"
#include "car/CarDrivetrain.h"
#include "car/CarFriction.h"
#include "car/CarSuspension.h"
#include "car/CarWheelFX.h"
#include "car/CustomGravity.h"
#include "car/KeepUpright.h"
#include "content/audio/GameSounds.h"
#include "content/cars/effects/WheelEffects.h"
#include "content/common/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;
using velora::CarConfiguration;

namespace {

/// A capsule of radius 0.5 and height 2 lying across the car; the suspension sets
/// its position and stretches it to the track width.
GameObject& makeBumpStop(engine::World& world, GameObject& car, const char* name) {
  GameObject& stop = world.createObject(name, &car.transform());
  stop.setLayer(kLayerCar);
  stop.transform().setLocalRotation(math::euler(0, 0, 90));
  auto& capsule = stop.addComponent<engine::CapsuleCollider>();
  capsule.setRadius(0.5f);
  capsule.setHeight(2.0f);
  capsule.setDirection(engine::CapsuleCollider::Axis::y);
  return stop;
}

} // namespace

GameObject& makeCarTemplate(engine::World& world, CarConfiguration& c, bool playersCar) {
  GameObject& car = world.createObject("Car");
  car.setActive(false);
  car.setTag("Car");
  car.setLayer(kLayerCar);

  auto& body = car.addComponent<engine::RigidBody>();
  body.setMass(1000.0f);
  // Low and a little forward, so the axles carry equal loads.
  body.setCenterOfMass(Vec3(0.0f, 0.3f, (c.FrontAxleDistanceFromCenter - c.RearAxleDistanceFromCenter) * 0.5f));
  // The steering overwrites the yaw rate; this damps pitch and roll, so the upright
  // push below levels the car in the air without swinging past level.
  body.setAngularDrag(5.0f);
  body.setCollisionDetection(engine::CollisionDetection::continuous);

  // The body collider rides above the bump stops, so a bottomed-out car lands on them.
  auto& box = car.addComponent<engine::BoxCollider>();
  const float length = c.FrontAxleDistanceFromCenter + c.RearAxleDistanceFromCenter + 1.7f;
  box.setCenter(Vec3(0.0f, 0.65f, (c.FrontAxleDistanceFromCenter - c.RearAxleDistanceFromCenter) * 0.5f));
  box.setSize(Vec3(1.6f, 1.0f, length));

  auto& suspension = car.addComponent<velora::CarSuspension>();
  auto& drivetrain = car.addComponent<velora::CarDrivetrain>();
  auto& friction = car.addComponent<velora::CarFriction>();
  auto& controller = car.addComponent<velora::CarController>();
  car.addComponent<velora::CarConfigurationSetter>().installSelectedCar = playersCar;
  // Gentle: a strong push would also fight the pitch of ramps and slopes.
  car.addComponent<velora::KeepUpright>()._force = 1000.0f;
  car.addComponent<velora::CustomGravity>();

  suspension._roadLayer = engine::LayerMask::of(kLayerRoad);
  suspension._frontBumpStop = makeBumpStop(world, car, "FrontBumpStop");
  suspension._rearBumpStop = makeBumpStop(world, car, "RearBumpStop");
  drivetrain._carController = controller;
  drivetrain._suspension = suspension;
  friction._carController = controller;
  controller.Configuration = &c;
  controller._suspension = suspension;
  controller._drivetrain = drivetrain;
  controller._sidewaysFriction = friction;
  suspension.SetCarConfiguration(c); // places the bump stops in the template already
  addCarSounds(car);

  // The visible car: a body container that rolls, and four wheel containers that
  // the body view fills and places and the wheel effects spin, steer and dress.
  GameObject& bodyContainer = world.createObject("BodyContainer", &car.transform());
  auto& tilt = car.addComponent<velora::CarBodyTilt>();
  tilt._bodyToRoll = bodyContainer;
  auto& view = car.addComponent<velora::CarBodyView>();
  auto& fx = car.addComponent<velora::CarWheelFX>();
  view._bodyContainer = bodyContainer;
  const char* wheelNames[4] = {"FLWheel", "FRWheel", "RLWheel", "RRWheel"};
  engine::Handle<GameObject>* viewSlots[4] = {&view._flWheelContainer, &view._frWheelContainer,
                                              &view._rlWheelContainer, &view._rrWheelContainer};
  engine::Handle<GameObject>* fxSlots[4] = {&fx._flWheelContainer, &fx._frWheelContainer, &fx._rlWheelContainer,
                                            &fx._rrWheelContainer};
  for (int i = 0; i < 4; ++i) {
    GameObject& container = world.createObject(wheelNames[i], &car.transform());
    *viewSlots[i] = container;
    *fxSlots[i] = container;
  }
  fx._surfaceEffectConfigurations = wheelSurfaceEffects(world);
  // Marks are laid where the tyre meets the ground, a radius below the wheel's centre.
  fx._tyreMarksEmitterPositionOffset = Vec3(0.0f, -c.WheelDiameter * 0.5f, 0.0f);
  fx.effectsTimeAlive = 8.0f;
  return car;
}

GameObject& spawnCar(engine::World& world, const GameObject& carTemplate, const Vec3& groundPoint, float yawDegrees) {
  GameObject& car = world.instantiate(carTemplate, groundPoint, math::euler(0, yawDegrees, 0));
  // Placed before it wakes, so the body joins the physics world where it belongs.
  if (auto* controller = car.getComponent<velora::CarController>()) controller->SetPositionOver(groundPoint);
  car.setActive(true);
  if (auto* controller = car.getComponent<velora::CarController>()) CarFloor::Of(world).Watch(*controller);
  return car;
}

} // namespace content
