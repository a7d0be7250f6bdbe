/*
 * Builds a flat pad for one ae86 and sets it circling across two surface types. build() lays the
 * road boxes and cones first, then copies the car from a short-lived template and gives it a
 * driver; the ground and the camera come last because both take the finished car. The built-in
 * pattern drives only when addScriptedDriving() returns false.
 */
#include "content/scenes/CarDriftScene.h"

#include "car/CarController.h"
#include "car/DrivePattern.h"
#include "car/RoadProperties.h"
#include "car/ScriptedDriver.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/ScriptedDriving.h"
#include "content/common/GameLayers.h"
#include "content/look/FollowCamera.h"
#include "content/look/Ground.h"
#include "content/look/Look.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <string>

namespace content {
namespace {

using namespace engine;

/// The car starts here heading +z; 2 s straight, then a right-hand circle of
/// about 18 m radius (a little under half lock) whose centre lies near the dirt
/// patch's edge.
constexpr const char* kPattern = "2.0:0:1,1:0.45:1";

// The transform carries the centre, so the mesh is built round the origin and the collider needs
// just a size. MarkColliders() runs last, once the collider exists and the surface type is set.
void surface(World& world, const char* name, const Vec3& center, const Vec3& size, velora::SurfaceType type,
             const Color& color) {
  GameObject& o = world.createObject(name);
  o.setLayer(kLayerRoad);
  o.transform().setPosition(center);
  o.addComponent<BoxCollider>().setSize(size);
  MeshBuilder b;
  b.box(Vec3(0.0f), size, color * Vec4(0.8f, 0.8f, 0.8f, 1.0f), color);
  o.addComponent<MeshFilter>().mesh = b.build(name);
  addLitRenderer(o, false);
  auto& road = o.addComponent<velora::RoadProperties>();
  road.surfaceType = type;
  road.MarkColliders();
}

// Merges 24 cones, 15 degrees apart on a 30 m ring, into one mesh in alternating colours. They get
// no collider here, so they mark the circle without stopping the car.
void cones(World& world) {
  MeshBuilder b;
  const Vec3 centre(46.0f, 0.0f, 59.0f);
  for (int i = 0; i < 24; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / 24.0f;
    const Vec3 p = centre + Vec3(std::sin(a), 0.0f, std::cos(a)) * 30.0f;
    b.cone(p, 0.22f, 0.6f, 6, i % 2 ? color::hex(0xF26B1D) : color::hex(0xF2F0EA));
  }
  GameObject& o = world.createObject("Cones");
  o.addComponent<MeshFilter>().mesh = b.build("cones");
  addLitRenderer(o);
}

void build(World& world) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  addDaylight(world);
  // The top lies at -0.5 + 0.5 = 0, the height the car is spawned at. The dirt's top is at -0.04 +
  // 0.05 = 0.01, 1 cm higher.
  surface(world, "Tarmac", Vec3(0.0f, -0.5f, 40.0f), Vec3(120.0f, 1.0f, 140.0f), velora::SurfaceType::tarmac,
          color::hex(0x4A4D53));
  // A thin layer on the tarmac: the wheel rays meet its top first.
  surface(world, "Dirt", Vec3(65.0f, -0.04f, 56.0f), Vec3(56.0f, 0.1f, 70.0f), velora::SurfaceType::dirt,
          color::hex(0x8A6A45));
  cones(world);

  GameObject& carTemplate = makeCarTemplate(world, ae86(world));
  GameObject& car = spawnCar(world, carTemplate, Vec3(0.0f));
  world.destroy(carTemplate);
  if (!addScriptedDriving(world, car)) {
    std::string error;
    auto& driver = world.createObject("Driver").addComponent<velora::ScriptedDriver>();
    // The result is dereferenced at once and the error text is not read, so kPattern must stay a
    // pattern that parses.
    driver.pattern = *velora::DrivePattern::Parse(kPattern, error);
    driver.car = car.getComponent<velora::CarController>();
  }
  addGround(world, car);
  addFollowCamera(world, car);
}

} // namespace

void registerCarDriftScene(SceneRegistry& registry) {
  registry.add("car-drift", build,
               "the ae86 drifting circles over tarmac and dirt: skid marks, tyre smoke and dust");
}

} // namespace content
