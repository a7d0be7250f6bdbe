/*
 * Builds a small driving world out of static boxes, where a box's collider and mesh share one
 * size. Road pieces go through a helper that adds a surface type to the plain box, while the wall
 * uses the plain box directly. The scene builder names the layers and adds daylight first, then
 * lays the ground, and last spawns the car for the scripted driving and the follow camera to take
 * over.
 */
#include "content/scenes/TestTrack.h"

#include "car/CarController.h"
#include "car/CarTelemetry.h"
#include "car/DrivePattern.h"
#include "car/RoadProperties.h"
#include "car/ScriptedDriver.h"
#include "content/cars/Ae86.h"
#include "content/common/GameLayers.h"
#include "content/cars/ScriptedDriving.h"
#include "content/look/FollowCamera.h"
#include "content/look/Look.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/LowPolyMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

/// A static box with a matching coloured mesh.
GameObject& block(engine::World& world, const char* name, int layer, const Vec3& center, const Vec3& size,
                  const Quat& rotation, const Vec4& color) {
  GameObject& o = world.createObject(name);
  o.setLayer(layer);
  o.transform().setPositionAndRotation(center, rotation);
  o.addComponent<engine::BoxCollider>().setSize(size);
  LowPolyMesh mesh;
  mesh.box(Vec3(0.0f), size, color);
  o.addComponent<engine::MeshFilter>().mesh = mesh.build(name);
  addLitRenderer(o, layer != kLayerRoad);
  return o;
}

GameObject& road(engine::World& world, const char* name, const Vec3& center, const Vec3& size, const Quat& rotation,
                 velora::SurfaceType surface, const Vec4& color) {
  GameObject& o = block(world, name, kLayerRoad, center, size, rotation, color);
  auto& properties = o.addComponent<velora::RoadProperties>();
  properties.surfaceType = surface;
  properties.MarkColliders();
  return o;
}

/// The ramp: a slab tilted up along +z whose low edge meets the ground at foot.
void ramp(engine::World& world, const Vec3& foot, float length, float width, float degrees) {
  const Vec3 size(width, 0.5f, length);
  const Quat tilt = math::euler(-degrees, 0, 0);
  // The middle of the slab's upper low edge. Subtracting its rotated offset from the foot puts
  // that edge 2 cm under the ground, so wheels meet no lip. For 14 m at 12 degrees the centre
  // lands about 1.19 m above and 6.90 m beyond the foot, and the top ends about 2.89 m high.
  const Vec3 lowEdgeLocal(0.0f, size.y * 0.5f, -length * 0.5f);
  const Vec3 center = foot + Vec3(0.0f, -0.02f, 0.0f) - tilt * lowEdgeLocal;
  road(world, "Ramp", center, size, tilt, velora::SurfaceType::tarmac, Vec4(0.32f, 0.32f, 0.36f, 1));
}

} // namespace

void buildTestTrack(engine::World& world) {
  nameGameLayers(world.module<engine::PhysicsWorld>().layers());
  addDaylight(world);
  const Quat flat = math::identity();
  // One metre thick and centred at -0.5, so its top is y = 0, the height of the layout's points.
  road(world, "Tarmac", Vec3(0, -0.5f, 400), Vec3(600, 1, 1400), flat, velora::SurfaceType::tarmac,
       Vec4(0.22f, 0.22f, 0.24f, 1));
  // A thin layer laid on the tarmac: the wheel rays meet its top first.
  road(world, "Dirt", TestTrackLayout::dirt + Vec3(0, -0.04f, 0), Vec3(60, 0.1f, 100), flat, velora::SurfaceType::dirt,
       Vec4(0.45f, 0.33f, 0.2f, 1));
  ramp(world, TestTrackLayout::rampLane + Vec3(0, 0, 60), 14.0f, 8.0f, 12.0f);
  block(world, "Wall", kLayerWalls, TestTrackLayout::wallApproach + Vec3(40, 1, 0), Vec3(1, 2, 100), flat,
        Vec4(0.75f, 0.72f, 0.65f, 1));

  // The template is an object of this world too, so it goes once the car is spawned from it.
  GameObject& carTemplate = makeCarTemplate(world, ae86(world));
  GameObject& car = spawnCar(world, carTemplate, TestTrackLayout::start);
  world.destroy(carTemplate);
  addScriptedDriving(world, car);
  addFollowCamera(world, car);
}

void registerTestTrackScene(engine::SceneRegistry& registry) {
  registry.add("test-track", buildTestTrack, "flat tarmac, a dirt patch, a ramp and a wall, with the ae86");
}

} // namespace content
