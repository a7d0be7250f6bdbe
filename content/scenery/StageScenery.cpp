/*
 * Turns a stage's road style into roadside props. RecipeFor picks a Recipe by the stage's name: a
 * table of prop specs with weights and setbacks, filled in by the small helpers Natural, Fixed,
 * Hittable and Lamp. addStageScenery runs BuildProp over that table, which makes one inactive
 * template per entry, and lists the templates in a SceneryKit. It then adds a PieceScenery
 * pointing at that kit to the generator's piece templates, so placement happens per laid piece and
 * not here. The seed is settled once, before the props are built.
 */
#include "content/scenery/StageScenery.h"

#include "content/common/GameLayers.h"
#include "content/common/LaunchOptions.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenery/PieceScenery.h"
#include "content/scenery/PropModels.h"
#include "content/scenery/SceneryKit.h"

#include "app/RandomHelper.h"
#include "camera/ConstantRotation.h"
#include "camera/DecorationRandom.h"
#include "camera/EnablePhysicsUponTrigger.h"
#include "camera/RandomDeactivate.h"
#include "camera/TreeModifier.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace content {

using namespace engine;
namespace p = content::props;

namespace {

/// What a prop is beyond its model.
struct PropSpec {
  // Becomes the template object's name.
  std::string name;
  p::PropMesh mesh;
  /// Random turn, size and tint (TreeModifier).
  bool vary = false;
  /// RandomDeactivate's chance; 0 adds none.
  float thinning = 0.0f;
  /// A prop the car knocks over: its box (m, standing on its origin) and mass (kg).
  bool hittable = false;
  Vec3 box{0.0f};
  float mass = 0.0f;
  // Concerns the body only; the glow and the pool are set never to cast.
  bool castShadows = true;
  /// A lamp's light on the road, after dark; null for none.
  MeshPtr pool;
};

// One set serves the whole stage, so changing a material here shows on every prop that uses it.
// tints and tintWeights run in parallel and must stay the same length: the constructor adds three
// tints for the three weights.
struct Materials {
  MaterialPtr lit = makeMaterial(Shader::lit);
  std::vector<MaterialPtr> tints;
  std::vector<float> tintWeights{2.0f, 1.0f, 1.0f};
  MaterialPtr glow = makeMaterial(Shader::unlit);
  MaterialPtr pool = makeMaterial(Shader::additive);
  Materials() {
    pool->cull = CullMode::off;
    // Plain white comes first and carries the double weight, so about half of the varied props
    // keep their model's own colours. The last tint goes above 1 in red and green to brighten as
    // well as warm.
    for (const Color& c : {Color(1.0f), Color(0.86f, 1.0f, 0.86f, 1.0f), Color(1.1f, 1.04f, 0.88f, 1.0f)})
      tints.push_back(makeMaterial(Shader::lit, c));
  }
};

// Builds one template: the body on the root, with the glow, light pool and trigger as children
// where the spec asks for them. The children hang under the root, so they are switched off and
// copied along with it. Only hittable props get a collider or a rigid body.
GameObject& BuildProp(World& world, Transform& parent, const PropSpec& prop, const Materials& m) {
  GameObject& root = world.createObject(prop.name, &parent);
  root.setActive(false); // a template: copies are placed, then woken
  root.addComponent<MeshFilter>().mesh = prop.mesh.body;
  auto& renderer = root.addComponent<MeshRenderer>();
  renderer.setMaterial(m.lit);
  renderer.castShadows = prop.castShadows;
  if (prop.thinning > 0.0f) root.addComponent<velora::RandomDeactivate>().deactivateChance = prop.thinning;
  if (prop.vary) {
    auto& tree = root.addComponent<velora::TreeModifier>();
    tree.maxSizeMultiplier = Vec3(0.18f);
    tree.materials = m.tints;
    tree.materialWeights = m.tintWeights;
  }
  // The glow is an object of its own because it needs the unlit material and its own transform: it
  // can spin without turning the body.
  if (prop.mesh.glow) {
    GameObject& glow = world.createObject("Glow", &root.transform());
    glow.transform().setLocalPosition(prop.mesh.glowOffset);
    glow.addComponent<MeshFilter>().mesh = prop.mesh.glow;
    auto& light = glow.addComponent<MeshRenderer>();
    light.setMaterial(m.glow);
    light.castShadows = false;
    if (prop.mesh.glowSpin != Vec3(0.0f)) glow.addComponent<velora::ConstantRotation>().speed = prop.mesh.glowSpin;
  }
  if (prop.pool) {
    // PieceScenery lifts it from the field to the road's height.
    GameObject& pool = world.createObject(kLightPoolName, &root.transform());
    pool.addComponent<MeshFilter>().mesh = prop.pool;
    auto& light = pool.addComponent<MeshRenderer>();
    light.setMaterial(m.pool);
    light.castShadows = false;
    light.receiveShadows = false;
  }
  // The body starts kinematic, so gravity and contacts leave it standing. The solid box and the
  // trigger zone sit on separate objects because a layer belongs to a whole object and the two
  // need different ones.
  if (prop.hittable) {
    root.setLayer(kLayerProps);
    auto& body = root.addComponent<RigidBody>();
    body.setMass(prop.mass);
    body.setKinematic(true);
    body.setCanSleep(true); // once knocked over and lying still, until the car comes back
    auto& solid = root.addComponent<BoxCollider>();
    // Raised by half its height so the box rests on the origin like the model: a 0.7 m cone gets
    // its centre at 0.35 and spans 0 to 0.7.
    solid.setCenter({0.0f, prop.box.y * 0.5f, 0.0f});
    solid.setSize(prop.box);
    root.addComponent<velora::EnablePhysicsUponTrigger>();
    // Wide enough that a car at top speed is inside it a step before it reaches the prop.
    GameObject& trigger = world.createObject("Trigger", &root.transform());
    trigger.setLayer(kLayerPropTriggers);
    auto& zone = trigger.addComponent<BoxCollider>();
    zone.setTrigger(true);
    // Added on each side, so a 0.42 m cone has a zone 3.02 m across.
    const float reach = 1.3f;
    // Together with the size below, the zone runs from 0.2 m above the base to 0.6 m above the
    // prop's top. For a 0.7 m cone the centre is 0.75 and the height 1.1, giving 0.2 to 1.3.
    zone.setCenter({0.0f, (0.2f + prop.box.y + 0.6f) * 0.5f, 0.0f});
    zone.setSize({prop.box.x + 2.0f * reach, prop.box.y + 0.4f, prop.box.z + 2.0f * reach});
  }
  return root;
}

// The kit's contents before any object exists: the same weights and chances as SceneryKitSettings,
// with specs where the kit holds handles.
struct Recipe {
  // The recipes fill this by position as prop, weight, nearest and farthest setback. The last
  // three are all floats, so reordering the members would swap their meaning without an error.
  struct Entry {
    PropSpec prop;
    float weight = 1.0f;
    // Read for outside entries only; addStageScenery gives verge slots zero.
    float setbackMin = 0.0f, setbackMax = 0.0f;
  };
  std::vector<Entry> outside;
  float emptyWeight = 1.0f;
  std::vector<Entry> verge;
  float vergeChance = 0.0f;
};

// Scales brightness and leaves alpha alone. Nothing is clamped, so a k above 1 can push a channel
// past 1.
Color tone(const Color& c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }

// For things that grow or lie about, where a random turn, size and tint look right. By default a
// quarter of those drawn are dropped again; small props pass a lower chance.
PropSpec Natural(std::string name, p::PropMesh mesh, float thinning = 0.25f) {
  PropSpec s;
  s.name = std::move(name);
  s.mesh = std::move(mesh);
  s.vary = true;
  s.thinning = thinning;
  return s;
}

// For built things, which keep their modelled size, colour and facing. They stay wherever they are
// drawn unless a thinning chance is passed.
PropSpec Fixed(std::string name, p::PropMesh mesh, float thinning = 0.0f) {
  PropSpec s;
  s.name = std::move(name);
  s.mesh = std::move(mesh);
  s.thinning = thinning;
  return s;
}

// Never varied or thinned, so the box given here keeps fitting the model. Only props taller than 1
// m cast shadows: a 1.1 m crate does, a 0.95 m marker post does not.
PropSpec Hittable(std::string name, p::PropMesh mesh, Vec3 box, float mass) {
  PropSpec s;
  s.name = std::move(name);
  s.mesh = std::move(mesh);
  s.hittable = true;
  s.box = box;
  s.mass = mass;
  s.castShadows = box.y > 1.0f;
  return s;
}

const Color kTrunk = color::hex(0x6B4A2E), kPineLeaf = color::hex(0x3C7F45), kLeaf = color::hex(0x5AA04A);
const Color kStone = color::hex(0x8C8A84), kConcrete = color::hex(0xA7A39A), kWood = color::hex(0xB58850);

PropSpec Cone(const StageRoadStyle& s) {
  return Hittable("Cone", p::trafficCone(s.colors.barrier, s.colors.barrierStripe), {0.42f, 0.7f, 0.42f}, 4.0f);
}
PropSpec Post(const StageRoadStyle& s) {
  return Hittable("Marker Post", p::markerPost(color::hex(0xF2F2F2), s.colors.barrier), {0.14f, 0.95f, 0.14f}, 3.0f);
}
// The box covers the pole alone, not the arm over the road.
PropSpec Lamp(const StageRoadStyle& s, const Color& pole, const Color& light) {
  PropSpec lamp = Hittable("Lamp", p::lampPost(pole, light), {0.3f, 6.6f, 0.3f}, 80.0f);
  if (s.look.night) {
    // The pole stands at its anchor, the road begins past the wall.
    const float road = RoadCrossSection::kPropAnchorClearance + s.crossSection.wallThickness + 0.05f;
    // Everything is measured along +x from the pole. The pool is centred 2 m past the wall with a
    // radius of 8 m, so it would reach 6 m back over the wall and beyond; cutting it at `road`
    // leaves the 10 m on the road's side.
    lamp.pool = p::lightPool(tone(light, 0.75f), road + 2.0f, road, 8.0f);
  }
  return lamp;
}
PropSpec Crate(const Color& wood) {
  return Hittable("Crate", p::crate(wood, tone(wood, 0.6f)), {1.1f, 1.1f, 1.1f}, 25.0f);
}

// The weights add up to 10.5, or 11.5 with the empty one, so an anchor draws a Pine 4 times in
// 11.5, about 35%. Thinning then removes a quarter of those, leaving about 26%.
Recipe ForestRecipe(const StageRoadStyle& s) {
  Recipe r;
  r.outside = {{Natural("Pine", p::pine(kPineLeaf, kTrunk, 5.5f)), 4.0f, 0.0f, 7.0f},
               {Natural("Tall Pine", p::pine(tone(kPineLeaf, 0.9f), kTrunk, 8.0f)), 2.0f, 2.0f, 10.0f},
               {Natural("Tree", p::roundTree(kLeaf, kTrunk)), 2.0f, 0.0f, 8.0f},
               {Natural("Rock", p::rock(kStone, 1.0f), 0.1f), 1.0f, 0.0f, 4.0f},
               {Natural("Bush", p::bush(tone(kLeaf, 0.85f)), 0.1f), 1.5f, 0.0f, 3.0f}};
  r.emptyWeight = 1.0f;
  r.verge = {{Post(s)}};
  r.vergeChance = 0.15f;
  return r;
}

/// An old airfield: hangars, a windsock, flags and dry grass with the odd bush.
Recipe TutorialRecipe(const StageRoadStyle& s) {
  Recipe r;
  const Color grass = color::hex(0x8E9A4E);
  r.outside = {{Fixed("Hangar", p::building(color::hex(0xB9BDB6), color::hex(0x6F7A6A), color::hex(0x4A5560), false, 20.0f, 16.0f, 8.0f)),
                1.0f, 12.0f, 24.0f},
               {Fixed("Windsock", p::windsock(color::hex(0xDADADA), color::hex(0xF26A1B), color::hex(0xF2F2F2))), 0.6f, 2.0f, 8.0f},
               {Fixed("Flag", p::flag(color::hex(0xDADADA), s.colors.wallTop)), 1.2f, 1.0f, 4.0f},
               {Natural("Bush", p::bush(grass), 0.1f), 1.5f, 0.0f, 6.0f},
               {Natural("Tree", p::roundTree(color::hex(0x7FA24A), kTrunk)), 0.8f, 10.0f, 24.0f}};
  // Against 5.1 of props, this leaves about 28% of anchors bare.
  r.emptyWeight = 2.0f;
  r.verge = {{Cone(s)}};
  r.vergeChance = 0.12f;
  return r;
}

Recipe WanganRecipe(const StageRoadStyle& s) {
  Recipe r;
  const Color light = color::hex(0xFFD89A);
  // Lamps need a zero setback: Lamp measures its pool from the anchor, so a pole placed further
  // out would pull its light back over the wall. The same holds in the other recipes that use
  // Lamp.
  r.outside = {{Lamp(s, color::hex(0x9AA0A8), light), 3.0f, 0.0f, 0.0f},
               {Fixed("Tower", p::building(color::hex(0x2C3040), color::hex(0x1C1E28), light, true, 14.0f, 14.0f, 34.0f), 0.3f),
                1.0f, 18.0f, 40.0f},
               {Fixed("Block", p::building(color::hex(0x3A3A48), color::hex(0x24242E), color::hex(0xBFD8FF), true, 18.0f, 12.0f, 16.0f), 0.3f),
                1.0f, 14.0f, 30.0f}};
  r.emptyWeight = 1.5f;
  r.verge = {{Cone(s)}};
  r.vergeChance = 0.05f;
  return r;
}

Recipe GrassRallyRecipe(const StageRoadStyle& s) {
  Recipe r;
  r.outside = {{Natural("Tree", p::roundTree(kLeaf, kTrunk)), 3.0f, 1.0f, 12.0f},
               {Natural("Bush", p::bush(color::hex(0x6E9E3E)), 0.1f), 3.0f, 0.0f, 4.0f},
               {Natural("Rock", p::rock(color::hex(0x9B9384), 0.8f), 0.1f), 1.0f, 0.0f, 5.0f},
               {Natural("Pine", p::pine(kPineLeaf, kTrunk, 6.0f)), 1.0f, 4.0f, 14.0f}};
  r.emptyWeight = 2.0f;
  // An anchor gets a verge prop 14% of the time, split 1 to 1.5: about 5.6% hay bales and 8.4%
  // marker posts.
  r.verge = {{Hittable("Hay Bale", p::hayBale(color::hex(0xD9B45A)), {1.2f, 1.2f, 1.2f}, 120.0f), 1.0f},
             {Post(s), 1.5f}};
  r.vergeChance = 0.14f;
  return r;
}

Recipe IndustrialRecipe(const StageRoadStyle& s) {
  Recipe r;
  const Color dark = color::hex(0x3A4A5A);
  r.outside = {{Fixed("Hall", p::building(color::hex(0x8C8A80), color::hex(0x5E5C56), dark, false, 16.0f, 22.0f, 10.0f)),
                2.0f, 6.0f, 14.0f},
               {Fixed("Works", p::building(color::hex(0x9A6B52), color::hex(0x5A4032), dark, false, 12.0f, 12.0f, 16.0f)),
                1.0f, 8.0f, 18.0f},
               {Fixed("Container", p::container(color::hex(0x2F6D9E))), 1.0f, 1.0f, 5.0f},
               {Fixed("Rusty Container", p::container(color::hex(0xA0522D))), 1.0f, 1.0f, 5.0f},
               {Crate(kWood), 1.0f, 0.0f, 2.0f}};
  r.emptyWeight = 1.0f;
  // Crates stand on both sides of the wall here, and each entry gets a template of its own.
  r.verge = {{Crate(kWood), 1.0f}, {Cone(s), 1.0f}};
  r.vergeChance = 0.1f;
  return r;
}

Recipe DockRecipe(const StageRoadStyle& s) {
  Recipe r;
  // Sodium lamps along the quays and night shifts behind the warehouse windows.
  const Color sodium = color::hex(0xFFB45A);
  r.outside = {{Fixed("Blue Container", p::container(color::hex(0x2F5D8C))), 1.5f, 0.0f, 6.0f},
               {Fixed("Orange Container", p::container(color::hex(0xE0702A))), 1.5f, 0.0f, 6.0f},
               {Fixed("Green Container", p::container(color::hex(0x3E8A5A))), 1.0f, 0.0f, 6.0f},
               {Fixed("Warehouse", p::building(color::hex(0x8A8A86), color::hex(0x5A5A58), color::hex(0xFFD9A0), true, 18.0f, 24.0f, 9.0f)),
                1.0f, 10.0f, 18.0f},
               {Lamp(s, color::hex(0xA8A8A8), sodium), 1.0f, 0.0f, 0.0f},
               {Crate(kWood), 0.8f, 0.0f, 2.0f}};
  // Containers hold 4 of the 7.8 in total, so about half the anchors get one.
  r.emptyWeight = 1.0f;
  r.verge = {{Crate(kWood), 1.0f}, {Cone(s), 1.0f}};
  r.vergeChance = 0.08f;
  return r;
}

Recipe VaporwaveRecipe(const StageRoadStyle& s) {
  Recipe r;
  // The Pyramid is rare on purpose of its numbers: 0.8 in 7.3 is about 11% of draws, and its
  // thinning of 0.6 leaves about 4%.
  r.outside = {{Natural("Palm", p::palm(color::hex(0x4A2A6A), color::hex(0x1FD6C0)), 0.2f), 3.0f, 0.0f, 8.0f},
               {Fixed("Neon Pillar", p::neonGem(color::hex(0x2A0E3D), color::hex(0xFF3FD0))), 1.5f, 0.0f, 6.0f},
               {Fixed("Pyramid", p::pyramid(color::hex(0x2A0F4F), color::hex(0x00E5FF)), 0.6f), 0.8f, 30.0f, 60.0f}};
  r.emptyWeight = 2.0f;
  r.verge = {{Hittable("Neon Cone", p::trafficCone(s.colors.line, s.colors.barrier), {0.42f, 0.7f, 0.42f}, 4.0f)}};
  r.vergeChance = 0.08f;
  return r;
}

Recipe CanyonRecipe(const StageRoadStyle& s) {
  Recipe r;
  const Color red = color::hex(0xA85A34);
  // Larger rocks start further out: the small ones at the anchor, boulders from 3 m, mesas from 25
  // m.
  r.outside = {{Natural("Rock", p::rock(red, 1.4f), 0.1f), 3.0f, 0.0f, 8.0f},
               {Natural("Boulder", p::rock(tone(red, 0.85f), 2.4f), 0.2f), 1.0f, 3.0f, 12.0f},
               {Fixed("Mesa", p::mesa(red, color::hex(0xD08A5A)), 0.5f), 1.0f, 25.0f, 50.0f},
               {Natural("Cactus", p::cactus(color::hex(0x4E7A3A)), 0.2f), 2.0f, 0.0f, 6.0f}};
  r.emptyWeight = 2.0f;
  r.verge = {{Post(s)}};
  r.vergeChance = 0.12f;
  return r;
}

Recipe TokyoRecipe(const StageRoadStyle& s) {
  Recipe r;
  const Color warm = color::hex(0xFFD27A), cool = color::hex(0x9AD8FF), pink = color::hex(0xFF6FB5);
  r.outside = {{Fixed("Shop", p::building(color::hex(0x3A3C44), color::hex(0x2A2A30), warm, true, 8.0f, 9.0f, 9.0f)),
                2.0f, 3.0f, 6.0f},
               {Fixed("Flats", p::building(color::hex(0x4A4450), color::hex(0x2E2A34), cool, true, 10.0f, 10.0f, 21.0f)),
                2.0f, 4.0f, 8.0f},
               {Fixed("Tower", p::building(color::hex(0x2C2E3A), color::hex(0x1E1E26), pink, true, 12.0f, 12.0f, 33.0f)),
                1.0f, 6.0f, 10.0f},
               {Lamp(s, color::hex(0x6A6E78), color::hex(0xE8F0FF)), 2.0f, 0.0f, 0.0f}};
  // The lowest share of gaps among the recipes, 0.5 in 7.5 or about 7%, and no entry is thinned,
  // so the street stays closely built up.
  r.emptyWeight = 0.5f;
  r.verge = {{Cone(s)}};
  r.vergeChance = 0.07f;
  return r;
}

Recipe RacewayRecipe(const StageRoadStyle& s) {
  Recipe r;
  // A circuit's furniture: sponsor boards, grandstands, pit garages, floodlight
  // masts and flags, with the trees kept far back.
  r.outside = {{Fixed("Billboard", p::billboard(s.colors.wallTop, color::hex(0xF2F2F2), color::hex(0x5A5E66))), 1.5f, 0.5f, 3.0f},
               {Fixed("Yellow Board", p::billboard(color::hex(0xF2C12E), color::hex(0x1A1A1A), color::hex(0x5A5E66))), 1.0f, 0.5f, 3.0f},
               {Fixed("Grandstand", p::building(color::hex(0xC8CCD0), s.colors.wallTop, color::hex(0x2D3A55), false, 8.0f, 30.0f, 7.0f), 0.5f),
                1.2f, 6.0f, 10.0f},
               {Fixed("Pit Garage", p::building(color::hex(0xE6E6E2), color::hex(0xD22B2B), color::hex(0x2A2E36), false, 10.0f, 26.0f, 5.0f), 0.5f),
                0.6f, 6.0f, 12.0f},
               {Fixed("Floodlight", p::floodlightMast(color::hex(0x9AA0A8), color::hex(0xFFF6DA))), 0.8f, 3.0f, 6.0f},
               {Fixed("Flag", p::flag(color::hex(0xD0D0D0), color::hex(0xF2C12E))), 0.8f, 1.0f, 3.0f},
               {Natural("Tree", p::roundTree(kLeaf, kTrunk)), 0.8f, 20.0f, 30.0f}};
  r.emptyWeight = 2.0f;
  // At 1.04 m the stack is just over Hittable's limit for casting a shadow.
  r.verge = {{Hittable("Tyre Stack", p::tyreStack(color::hex(0x202022), color::hex(0xF2F2F2)), {0.72f, 1.04f, 0.72f}, 40.0f), 2.0f},
             {Cone(s), 1.0f}};
  r.vergeChance = 0.12f;
  return r;
}

// Matches the name exactly, case included; a name not listed gets the forest. Only the chosen
// recipe runs, so the other stages' meshes are not built.
Recipe RecipeFor(const StageRoadStyle& s) {
  const std::string& n = s.apiName;
  if (n == "wangan") return WanganRecipe(s);
  if (n == "grassrally") return GrassRallyRecipe(s);
  if (n == "industrial") return IndustrialRecipe(s);
  if (n == "dock") return DockRecipe(s);
  if (n == "vaporwave") return VaporwaveRecipe(s);
  if (n == "canyon") return CanyonRecipe(s);
  if (n == "tokyo2") return TokyoRecipe(s);
  if (n == "raceway") return RacewayRecipe(s);
  if (n == "tutorial") return TutorialRecipe(s);
  return ForestRecipe(s);
}

int SceneSeed(World& world) {
  // Tests whether a seed is present, not its value, so 0 counts. The upper 32 bits are folded into
  // the lower ones so that they matter too: 0x0000000100000002 gives 1 ^ 2 = 3. The result can be
  // negative.
  if (const auto* launch = world.findModule<LaunchOptions>(); launch && launch->seed)
    return static_cast<int>(static_cast<std::uint32_t>(*launch->seed ^ (*launch->seed >> 32)));
  // This takes a number from the shared source, which shifts whatever is drawn from it afterwards.
  if (velora::RandomHelper* helper = velora::RandomHelper::Instance(world))
    return helper->RandomUtil().NextInt(0x7FFFFFFF);
  // The mask clears the sign bit, so the seed is never negative.
  return static_cast<int>(world.random().next() & 0x7FFFFFFFu);
}

} // namespace

// Meant for one call per generator, since each call adds another set of components to the same
// piece templates.
SceneryKit& addStageScenery(World& world, velora::RoadGenerator& generator, const StageRoadStyle& style,
                            std::optional<std::uint32_t> seed) {
  GameObject& root = world.createObject("Scenery");
  GameObject& templates = world.createObject("Scenery Templates", &root.transform());
  // Switched off before anything is built under it, so each template has an inactive parent from
  // the moment it is created.
  templates.setActive(false);
  auto& kit = root.addComponent<SceneryKit>();
  // A seed passed in wins, even 0, and SceneSeed is then not called, leaving the random sources
  // untouched.
  kit.seed = seed ? static_cast<int>(*seed) : SceneSeed(world);
  // The anchor's distance from the road's middle less that of the verge's middle. With a road
  // half-width of 6, a verge of 2 and anchors at 9, it is 9 - (6 + 1) = 2 m.
  kit.vergeInset = style.crossSection.propAnchorHalfWidth() - (style.crossSection.roadHalfWidth +
                                                                style.crossSection.vergeWidth * 0.5f);
  // Below half the spacing, so neighbours cannot swap places: with anchors 10 m apart each strays
  // up to 3 m, and two moving towards each other still end 4 m apart.
  kit.alongJitter = style.propAnchorSpacing * 0.3f;

  const Materials materials;
  const Recipe recipe = RecipeFor(style);
  // Slots keep the recipe's order, so reordering or adding entries can change what a given seed
  // produces.
  for (const Recipe::Entry& e : recipe.outside)
    kit.outside.push_back({BuildProp(world, templates.transform(), e.prop, materials), e.weight, e.setbackMin, e.setbackMax});
  kit.emptyWeight = recipe.emptyWeight;
  // No setback here: vergeInset places these props instead.
  for (const Recipe::Entry& e : recipe.verge)
    kit.verge.push_back({BuildProp(world, templates.transform(), e.prop, materials), e.weight, 0.0f, 0.0f});
  kit.vergeChance = recipe.vergeChance;

  // The components go on the templates, so pieces copied from them later carry both along with the
  // link to this one kit. Empty choices are skipped.
  for (const auto& t : generator._roadSectionChoices) {
    velora::RoadSection* piece = t.get();
    if (!piece) continue;
    piece->gameObject().addComponent<velora::DecorationRandom>();
    piece->gameObject().addComponent<PieceScenery>().kit = kit;
  }
  return kit;
}

} // namespace content
