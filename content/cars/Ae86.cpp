#include "content/cars/Ae86.h"

#include "car/CarConfiguration.h"
#include "content/audio/GameSounds.h"
#include "content/cars/models/CarModels.h"
#include "engine/core/World.h"

#include <memory>

namespace content {

using engine::Vec4;
using velora::CarConfiguration;

namespace {

// The classic two-tone: white over black, black bumpers.
const Vec4 kWhite{0.945f, 0.945f, 0.925f, 1.0f};
const Vec4 kBlack{0.09f, 0.09f, 0.1f, 1.0f};
const Vec4 kTrim{0.07f, 0.07f, 0.08f, 1.0f};

} // namespace

CarConfiguration& ae86(engine::World& world) {
  if (CarConfiguration* existing = world.resources().load<CarConfiguration>("Cars", "ae86")) return *existing;
  auto c = std::make_unique<CarConfiguration>();

  // Drive and grip: little sideways grip at a small slip and a steep rise with
  // the slip, so a bend is taken sideways. Sliding costs speed: the drive holds a
  // drift of 25-30 degrees, the car slowing as the bend tightens (about 20 m/s in
  // a 50 m bend, 14 m/s in a hairpin); a bigger slip scrubs speed fast.
  c->MaxAcceleration = 12.0f;
  c->MaxDrivetrainSpeed = 24.0f;
  c->MaxSteeringSpeed = 2.0f;
  c->ConstantFriction = 4.0f;
  c->FrictionWithLinearSlipAngle = 0.0f;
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
  // The attach points sit high enough that a wheel at rest is a good way below
  // its visible limit (the attach height less the radius), even with the body
  // rolled into a slide; shifting attach point and lengths together changes none
  // of the forces.
  c->SuspensionAttachPoint = 0.55f;
  c->MinSuspensionLength = 0.45f;
  c->TargetSuspensionLength = 0.7f;
  c->MaxSuspensionLength = 0.95f;
  c->FrontAxleDistanceFromCenter = 1.25f;
  c->RearAxleDistanceFromCenter = 1.15f;
  c->FrontWheelsDistance = 1.35f;
  c->RearWheelsDistance = 1.35f;
  c->WheelDiameter = 0.6f;
  c->CarRearOffset = 2.1f;

  setEngineSound(world, *c, "ae86");
  c->Colors = {kWhite, kBlack, kTrim};
  applyCarLook(world, *c, "ae86");
  return world.resources().add("Cars", "ae86", std::move(c));
}

} // namespace content
