#include "content/cars/families/CarFamilies.h"

#include "car/CarConfiguration.h"
#include "content/audio/GameSounds.h"
#include "content/cars/Ae86.h"
#include "content/cars/models/CarModels.h"
#include "engine/core/World.h"
#include "inventory/CarFamily.h"

#include <functional>
#include <memory>
#include <string>

namespace content {

using engine::Vec4;
using velora::CarConfiguration;
using velora::CarFamily;

namespace {

constexpr const char* kFamilies = "Cars/Families";
constexpr const char* kVariants = "Cars/Variants";

Vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

struct Variant {
  const char* name;
  std::vector<Vec4> colors; // paint, accent, trim
};

struct FamilyRow {
  const char* apiName;
  int cost;
  float acceleration, handling, topSpeed; // menu bars, [0, 1]
  float scaling;                          // grip lost over a run, relative to ae86
  float menuScale, podiumScale;
  std::function<void(CarConfiguration&)> tune; // changes from the ae86 tuning
  std::vector<Variant> variants;
};

// Every family starts from the ae86 tuning and scales what makes it drive
// differently: drive, top speed, steering, and the grip at a small slip and its
// rise with the slip. The suspension keeps its at-target push above the 2450 N a
// wheel carries, so every car still rests at its target length.
struct Handling {
  float acceleration = 1, topSpeed = 1, steering = 1, grip = 1, slipGrip = 1;
};
void Scale(CarConfiguration& c, const Handling& h) {
  c.MaxAcceleration *= h.acceleration;
  c.MaxDrivetrainSpeed *= h.topSpeed;
  c.MaxSteeringSpeed *= h.steering;
  c.ConstantFriction *= h.grip;
  c.FrictionWithLinearSlipAngle *= h.slipGrip;
  c.FrictionWithSlipAngleSquared *= h.slipGrip;
  c.MaxFriction *= h.slipGrip;
}

std::vector<FamilyRow> rows() {
  return {
      {"ae86", 0, 0.45f, 0.7f, 0.4f, 1.0f, 1.0f, 1.0f, [](CarConfiguration&) {},
       {{"red", {rgb(0.78f, 0.08f, 0.06f), rgb(0.92f, 0.92f, 0.9f), rgb(0.04f, 0.04f, 0.045f)}},
        {"panda", {rgb(0.92f, 0.92f, 0.9f), rgb(0.04f, 0.04f, 0.045f), rgb(0.04f, 0.04f, 0.045f)}},
        {"black", {rgb(0.05f, 0.05f, 0.06f), rgb(0.85f, 0.7f, 0.2f), rgb(0.04f, 0.04f, 0.045f)}}}},
      // A light roadster: quick to turn in, grippy, gentle on the tyres, not fast.
      {"kite", 1500, 0.5f, 0.85f, 0.35f, 0.9f, 1.05f, 0.95f,
       [](CarConfiguration& c) {
         Scale(c, {0.95f, 0.96f, 1.2f, 1.15f, 1.1f});
         c.SuspensionDamping = 4200.0f;
       },
       {{"sunflower", {rgb(0.95f, 0.75f, 0.1f), rgb(0.1f, 0.1f, 0.1f), rgb(0.6f, 0.6f, 0.62f)}},
        {"teal", {rgb(0.05f, 0.55f, 0.55f), rgb(0.9f, 0.9f, 0.88f), rgb(0.1f, 0.1f, 0.1f)}},
        {"silver", {rgb(0.7f, 0.72f, 0.75f), rgb(0.6f, 0.1f, 0.1f), rgb(0.1f, 0.1f, 0.1f)}}}},
      // A boxy 80s sedan: lazy steering and loose grip, it slides long and wide.
      {"boxer", 4000, 0.4f, 0.6f, 0.5f, 0.95f, 0.95f, 1.05f,
       [](CarConfiguration& c) {
         Scale(c, {0.92f, 1.02f, 0.9f, 0.75f, 0.88f});
         c.SuspensionDamping = 3800.0f;
         c.SuspensionDampingLongerThanTarget = 1800.0f;
       },
       {{"navy", {rgb(0.08f, 0.12f, 0.35f), rgb(0.75f, 0.75f, 0.72f), rgb(0.05f, 0.05f, 0.05f)}},
        {"beige", {rgb(0.8f, 0.72f, 0.55f), rgb(0.35f, 0.22f, 0.12f), rgb(0.05f, 0.05f, 0.05f)}}}},
      // A 90s fastback coupe: the all-rounder.
      {"ronin", 9000, 0.65f, 0.75f, 0.6f, 1.05f, 1.0f, 1.0f,
       [](CarConfiguration& c) { Scale(c, {1.1f, 1.06f, 1.04f, 1.05f, 1.06f}); },
       {{"white", {rgb(0.93f, 0.93f, 0.92f), rgb(0.05f, 0.05f, 0.05f), rgb(0.3f, 0.3f, 0.32f)}},
        {"midnight", {rgb(0.18f, 0.08f, 0.3f), rgb(0.6f, 0.6f, 0.65f), rgb(0.05f, 0.05f, 0.05f)}},
        {"scarlet", {rgb(0.7f, 0.03f, 0.05f), rgb(0.05f, 0.05f, 0.05f), rgb(0.6f, 0.6f, 0.62f)}},
        {"gunmetal", {rgb(0.22f, 0.24f, 0.27f), rgb(0.8f, 0.4f, 0.05f), rgb(0.05f, 0.05f, 0.05f)}}}},
      // A wide-body GT: strong and planted, it wears its tyres faster.
      {"tempest", 18000, 0.8f, 0.65f, 0.8f, 1.15f, 0.95f, 1.1f,
       [](CarConfiguration& c) {
         Scale(c, {1.2f, 1.12f, 0.97f, 1.2f, 1.15f});
         c.SuspensionStrength = 6600.0f;
         c.SuspensionDamping = 5000.0f;
         c.FrontWheelsDistance = 1.45f;
         c.RearWheelsDistance = 1.5f;
       },
       {{"orange", {rgb(0.95f, 0.4f, 0.05f), rgb(0.05f, 0.05f, 0.05f), rgb(0.2f, 0.2f, 0.2f)}},
        {"grey", {rgb(0.45f, 0.47f, 0.5f), rgb(0.9f, 0.1f, 0.1f), rgb(0.05f, 0.05f, 0.05f)}},
        {"racing green", {rgb(0.03f, 0.25f, 0.12f), rgb(0.9f, 0.85f, 0.7f), rgb(0.05f, 0.05f, 0.05f)}}}},
      // A wedge supercar: the fastest car and the hardest to keep, losing grip soonest.
      {"raijin", 35000, 0.95f, 0.7f, 1.0f, 1.3f, 0.9f, 1.15f,
       [](CarConfiguration& c) {
         Scale(c, {1.35f, 1.22f, 1.08f, 1.1f, 1.05f});
         c.SuspensionStrength = 6800.0f;
         c.SuspensionDamping = 5200.0f;
       },
       {{"lime", {rgb(0.55f, 0.85f, 0.1f), rgb(0.05f, 0.05f, 0.05f), rgb(0.05f, 0.05f, 0.05f)}},
        {"pearl", {rgb(0.95f, 0.95f, 0.97f), rgb(0.1f, 0.3f, 0.8f), rgb(0.05f, 0.05f, 0.05f)}},
        {"onyx", {rgb(0.03f, 0.03f, 0.04f), rgb(0.9f, 0.75f, 0.1f), rgb(0.03f, 0.03f, 0.04f)}}}},
  };
}

const Vec4 kBlanked = rgb(0.16f, 0.16f, 0.17f);

} // namespace

std::vector<CarFamily*> carFamilies(engine::World& world) {
  std::vector<CarFamily*> out = world.resources().loadAll<CarFamily>(kFamilies);
  if (!out.empty()) return out;
  CarConfiguration& base = ae86(world);
  std::vector<FamilyRow> table = rows();
  for (std::size_t f = 0; f < table.size(); ++f) {
    FamilyRow& row = table[f];
    auto family = std::make_unique<CarFamily>();
    family->ApiName = row.apiName;
    family->Cost = row.cost;
    family->Acceleration = row.acceleration;
    family->Handling = row.handling;
    family->TopSpeed = row.topSpeed;
    family->DifficultyScalingEffectMultiplier = row.scaling;
    family->MenuObjectScale = row.menuScale;
    family->MenuPodiumScale = row.podiumScale;

    CarConfiguration tuned = base;
    row.tune(tuned);
    setEngineSound(world, tuned, row.apiName);
    for (std::size_t i = 0; i < row.variants.size(); ++i) {
      const Variant& v = row.variants[i];
      CarConfiguration* record = nullptr;
      if (f == 0 && i == 0) {
        // The first ae86 variant is the ae86 record itself, shared with the test scenes.
        base.Colors = v.colors;
        record = &base;
      } else {
        auto c = std::make_unique<CarConfiguration>(tuned);
        c->Colors = v.colors;
        record = &world.resources().add(kVariants, std::string(row.apiName) + " " + v.name, std::move(c));
      }
      applyCarLook(world, *record, row.apiName); // the family's model in the variant's colours
      family->StoreConfigurations.push_back({record});
    }
    auto blanked = std::make_unique<CarConfiguration>(tuned);
    blanked->Colors = {kBlanked, kBlanked, kBlanked};
    applyBlankedCarLook(world, *blanked, row.apiName);
    family->BlankedConfiguration =
        &world.resources().add(kVariants, std::string(row.apiName) + " blanked", std::move(blanked));
    out.push_back(&world.resources().add(kFamilies, row.apiName, std::move(family)));
  }
  return out;
}

} // namespace content
