#include "content/cars/Ae86.h"

#include "car/CarConfiguration.h"
#include "content/audio/GameSounds.h"
#include "content/cars/LowPolyMesh.h"
#include "content/look/Look.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"

#include <memory>

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using velora::CarConfiguration;

namespace {

const Vec4 kPaint{0.78f, 0.08f, 0.06f, 1.0f};
const Vec4 kWhite{0.92f, 0.92f, 0.9f, 1.0f};
const Vec4 kBlack{0.04f, 0.04f, 0.045f, 1.0f};
const Vec4 kGlass{0.08f, 0.11f, 0.14f, 1.0f};
const Vec4 kLight{0.95f, 0.9f, 0.7f, 1.0f};
const Vec4 kTail{0.6f, 0.02f, 0.02f, 1.0f};
const Vec4 kRubber{0.06f, 0.06f, 0.06f, 1.0f};
const Vec4 kRim{0.55f, 0.56f, 0.58f, 1.0f};

/// A wedge-nosed hatchback, origin between the axles 0.15 m above the ground.
engine::MeshPtr bodyMesh() {
  LowPolyMesh m;
  // Lower body, side view (z forward, y up), going round from the bottom rear.
  m.prism({{-2.05f, 0.05f}, {2.15f, 0.05f}, {2.2f, 0.42f}, {2.05f, 0.64f}, {0.85f, 0.8f}, {-1.75f, 0.82f},
           {-2.1f, 0.62f}},
          {0.82f, 0.82f, 0.82f, 0.8f, 0.82f, 0.82f, 0.8f}, kPaint,
          {kBlack, kLight, kPaint, kPaint, kPaint, kTail, kBlack});
  // Cabin: windscreen, roof, hatch glass; narrower at the roof.
  m.prism({{0.85f, 0.8f}, {0.1f, 1.22f}, {-1.0f, 1.24f}, {-1.75f, 0.82f}}, {0.78f, 0.64f, 0.64f, 0.78f}, kGlass,
          {kGlass, kPaint, kGlass, kPaint});
  m.box({0.0f, 0.12f, 2.2f}, {1.5f, 0.14f, 0.12f}, kBlack);   // front bumper
  m.box({0.0f, 0.14f, -2.08f}, {1.5f, 0.16f, 0.1f}, kBlack);  // rear bumper
  m.box({0.0f, 0.45f, -0.3f}, {1.66f, 0.08f, 3.2f}, kWhite);  // side stripe
  return m.build("ae86 body");
}

/// Diameter 1, spinning about x.
engine::MeshPtr wheelMesh() {
  LowPolyMesh m;
  m.cylinderX(0.5f, 0.17f, 12, kRubber, kRim);
  return m.build("ae86 wheel");
}

/// An inactive model kept across scene loads, for the record to point at.
GameObject& modelTemplate(engine::World& world, const char* name, engine::MeshPtr mesh) {
  GameObject& o = world.createObject(name);
  o.setActive(false);
  o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
  addLitRenderer(o);
  world.dontDestroyOnLoad(o);
  return o;
}

} // namespace

CarConfiguration& ae86(engine::World& world) {
  if (CarConfiguration* existing = world.resources().load<CarConfiguration>("Cars", "ae86")) return *existing;
  auto c = std::make_unique<CarConfiguration>();

  // Drive and grip: strong pull and a steep slip curve, so held steering settles
  // into a drift of about 30 degrees instead of spinning out or gripping.
  c->MaxAcceleration = 14.0f;
  c->MaxDrivetrainSpeed = 40.0f;
  c->MaxSteeringSpeed = 1.2f;
  c->ConstantFriction = 8.0f;
  c->FrictionWithLinearSlipAngle = 16.0f;
  c->FrictionWithSlipAngleSquared = 30.0f;
  c->MaxFriction = 60.0f;
  // Rising in the air loses 1 % of the speed downwards per step: short, flat jumps.
  c->DownforceAccelerationPerMS = 0.01f;

  // Suspension for 1000 kg under 9.8 m/s²: 2450 N per wheel lies just below the
  // at-target push (2600 N) and above the push just beyond the target (1625 N), so
  // the car rests at its target length; the closer the two, the calmer the rest.
  // Strong damping on compression takes a landing without a second hop.
  c->SuspensionStrength = 6000.0f;
  c->SuspensionStrengthLongerThanTarget = 2600.0f;
  c->SuspensionDamping = 4500.0f;
  c->SuspensionDampingLongerThanTarget = 2000.0f;
  c->SuspensionAttachPoint = 0.4f;
  c->MinSuspensionLength = 0.3f;
  c->TargetSuspensionLength = 0.55f;
  c->MaxSuspensionLength = 0.8f;
  c->FrontAxleDistanceFromCenter = 1.25f;
  c->RearAxleDistanceFromCenter = 1.15f;
  c->FrontWheelsDistance = 1.35f;
  c->RearWheelsDistance = 1.35f;
  c->WheelDiameter = 0.6f;
  c->CarRearOffset = 2.1f;

  setEngineSound(*c, "ae86");
  c->Colors = {kPaint, kWhite, kBlack};

  c->Body = modelTemplate(world, "ae86 Body", bodyMesh());
  c->Wheel = modelTemplate(world, "ae86 Wheel", wheelMesh());
  return world.resources().add("Cars", "ae86", std::move(c));
}

} // namespace content
