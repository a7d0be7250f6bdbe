/*
 * Builds inactive smoke and skid mark templates for tarmac and dirt and keeps them in the world's
 * resources as one shared list. The first request fills the list; later requests return it unless
 * a template has been lost, in which case the whole set is made again.
 */
#include "content/cars/effects/WheelEffects.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <memory>

namespace content {

using engine::Color;
using engine::GameObject;
using velora::CarWheelFX;

namespace {

// Gives the list a type of its own, by which the resource store can add it and find it again.
struct WheelEffectSet {
  std::vector<CarWheelFX::SurfaceEffectConfiguration> list;
};

struct SmokeLook {
  Color color;
  float alpha;
  engine::ValueRange lifetime, speed, size;
  float growth;   /// size at the end of a particle's life, times its start size
  float rise;     /// m/s^2 upwards
  float spread;   /// degrees of the cone
};

struct MarkLook {
  Color color;
  float alpha;
  float width; /// m
};

// The object must outlive scene loads because the stored set goes on referring to it. Being
// inactive, it serves only as a source and does not act in the scene itself.
GameObject& keptTemplate(engine::World& world, const char* name) {
  GameObject& o = world.createObject(name);
  o.setActive(false);
  world.dontDestroyOnLoad(o);
  return o;
}

GameObject& smoke(engine::World& world, const char* name, const SmokeLook& look) {
  GameObject& o = keptTemplate(world, name);
  // Behind the tyre's contact patch, blowing up and back.
  o.transform().setLocalPosition({0.0f, -0.15f, -0.25f});
  o.transform().setLocalEulerAngles({-70.0f, 180.0f, 0.0f});
  auto& p = o.addComponent<engine::ParticleSystem>();
  p.setMaterial(engine::makeMaterial(engine::Shader::transparent, look.color));
  p.startLifetime = look.lifetime;
  p.startSpeed = look.speed;
  p.startSize = look.size;
  p.startRotation = {0.0f, 360.0f};
  p.rotationSpeed = {-40.0f, 40.0f};
  // White leaves the tint to the material, so only the opacity is set here.
  p.startColor = Color(1.0f, 1.0f, 1.0f, look.alpha);
  p.force = {0.0f, look.rise, 0.0f};
  p.drag = 1.4f;
  p.shape.type = engine::EmitShape::cone;
  p.shape.radius = 0.15f;
  p.shape.angle = look.spread;
  // A factor on the start size: a tarmac particle starting at 1.0 is drawn at 0.7 when born and
  // 3.8 at the end of its life.
  p.sizeOverLifetime = engine::Curve::linear(0.0f, 0.7f, 1.0f, look.growth);
  // Fades in over the first tenth of the life and then out to nothing, so particles neither pop up
  // nor vanish abruptly. These factors scale the start alpha, so tarmac smoke peaks at 0.42.
  p.colorOverLifetime.alphaKeys = {{0.0f, 0.0f}, {0.1f, 1.0f}, {1.0f, 0.0f}};
  p.maxParticles = 300;
  p.emissionEnabled = false;
  return o;
}

GameObject& marks(engine::World& world, const char* name, const MarkLook& look) {
  GameObject& o = keptTemplate(world, name);
  auto& t = o.addComponent<engine::TrailRenderer>();
  t.setMaterial(engine::makeMaterial(engine::Shader::transparent, look.color));
  t.alignment = engine::TrailAlignment::transformUp;
  t.minVertexDistance = 0.15f;
  t.startWidth = t.endWidth = look.width;
  t.surfaceOffset = 0.025f;
  // For tarmac the opacity goes from 0.7 through 0.49 at three quarters to 0 at the end.
  t.colorGradient.alphaKeys = {{0.0f, look.alpha}, {0.75f, look.alpha * 0.7f}, {1.0f, 0.0f}};
  t.emitting = false;
  return o;
}

// Creates four new template objects on each call, so it should run only when the stored set is
// empty or no longer whole.
WheelEffectSet make(engine::World& world) {
  WheelEffectSet set;
  CarWheelFX::SurfaceEffectConfiguration tarmac;
  tarmac.Surface = velora::SurfaceType::tarmac;
  tarmac.SmokeParticles = smoke(world, "Tarmac Smoke",
                                {Color(0.9f, 0.9f, 0.92f, 1.0f), 0.42f, {1.5f, 2.6f}, {0.5f, 1.5f}, {0.8f, 1.3f},
                                 3.8f, 0.6f, 35.0f});
  tarmac.SkidMarks = marks(world, "Tarmac Skid Marks", {Color(0.05f, 0.05f, 0.06f, 1.0f), 0.7f, 0.22f});
  tarmac.MinParticleEmissionRateOverTime = 20;
  tarmac.MaxParticleEmissionRateOverTime = 80;
  set.list.push_back(tarmac);

  CarWheelFX::SurfaceEffectConfiguration dirt;
  dirt.Surface = velora::SurfaceType::dirt;
  dirt.SmokeParticles = smoke(world, "Dirt Dust",
                              {Color(0.86f, 0.74f, 0.58f, 1.0f), 0.55f, {1.4f, 2.6f}, {0.8f, 2.2f}, {1.0f, 1.5f}, 4.0f,
                               0.25f, 45.0f});
  dirt.SkidMarks = marks(world, "Dirt Tracks", {Color(0.27f, 0.2f, 0.13f, 1.0f), 0.45f, 0.26f});
  dirt.MinParticleEmissionRateOverTime = 20;
  dirt.MaxParticleEmissionRateOverTime = 90;
  set.list.push_back(dirt);
  return set;
}

// One missing template condemns the whole set, since make() cannot replace a single entry. An
// empty set passes, which is why the caller tests for that separately.
bool alive(const WheelEffectSet& set) {
  for (const auto& e : set.list)
    if (!e.SmokeParticles || !e.SkidMarks) return false;
  return true;
}

} // namespace

const std::vector<CarWheelFX::SurfaceEffectConfiguration>& wheelSurfaceEffects(engine::World& world) {
  WheelEffectSet* set = world.resources().load<WheelEffectSet>("CarEffects", "surfaces");
  if (!set) set = &world.resources().add("CarEffects", "surfaces", std::make_unique<WheelEffectSet>());
  // Assigns into the stored object instead of adding another, so a reference returned earlier
  // still names the current list after a rebuild.
  if (set->list.empty() || !alive(*set)) *set = make(world);
  return set->list;
}

} // namespace content
