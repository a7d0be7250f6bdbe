/*
 * Sets up the showroom in the world: layers and light, a podium with a collider, the menu car and
 * the camera that looks at it. The podium's top lies at height 0 and the car is spawned at that
 * height, so the two have to change together. The car comes from a temporary template, and the
 * returned pointers refer to objects the world holds.
 */
#include "content/menu/MenuStudio.h"

#include "car/RoadProperties.h"
#include "content/common/GameLayers.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/look/Look.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using namespace engine;

MenuStudio buildMenuStudio(World& world) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  addDaylight(world);
  MenuStudio s;
  GameObject& podium = world.createObject("Podium");
  podium.setLayer(kLayerRoad); // the car's wheels stand on it
  // Half of the 0.5 high collider is 0.25, so a centre at -0.25 puts its top at 0.
  podium.transform().setPosition(Vec3(0.0f, -0.25f, 0.0f));
  MeshBuilder b;
  b.cylinderX(Vec3(0.0f), 3.1f, 0.5f, 40, color::hex(0x2B3140), color::hex(0x454E63));
  b.cylinderX(Vec3(0.0f), 3.4f, 0.3f, 40, color::hex(0x2EC5FF), color::hex(0x1C202A));
  GameObject& disc = world.createObject("PodiumDisc", &podium.transform());
  // The cylinders are built along the x axis; a quarter turn about z stands that axis upright.
  disc.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  disc.addComponent<MeshFilter>().mesh = b.build("podium");
  addLitRenderer(disc, false);
  podium.addComponent<BoxCollider>().setSize(Vec3(5.0f, 0.5f, 5.0f));
  podium.addComponent<velora::RoadProperties>().MarkColliders();
  s.podium = &podium;

  velora::CarConfiguration* selected = nullptr;
  if (auto* inventory = velora::PlayerInventory::Instance(world)) selected = inventory->SelectedCarConfiguration();
  // With no record or no selected car, the default model fills the podium.
  GameObject& tmpl = makeCarTemplate(world, selected ? *selected : ae86(world));
  s.car = &spawnCar(world, tmpl, Vec3(0.0f), 215.0f);
  // The template has served once the car is spawned; left alive, it would be a second car in the
  // scene.
  world.destroy(tmpl);

  GameObject& cameraObject = world.createObject("ShowroomCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.clearFlags = ClearFlags::solidColor;
  camera.backgroundColor = color::hex(0x161C2C); // a studio behind the car
  camera.fieldOfView = 30.0f;
  camera.farClipPlane = 120.0f;
  const Vec3 eye(0.0f, 3.1f, -11.5f), at(0.0f, 0.55f, 0.0f);
  // The direction is (0, -2.55, 11.5), so the camera looks along +z and about 12.5 degrees down.
  cameraObject.transform().setPositionAndRotation(eye, math::lookRotation(at - eye));
  s.camera = &camera;
  return s;
}

} // namespace content
