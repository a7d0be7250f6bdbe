#include "content/scenes/CarLineupScene.h"

#include "car/CarConfiguration.h"
#include "car/RoadProperties.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/models/CarModels.h"
#include "content/common/GameLayers.h"
#include "content/look/Ground.h"
#include "content/look/Look.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace content {
namespace {

using namespace engine;
using velora::CarConfiguration;

constexpr float kSpacing = 4.6f; /// m between cars in a row

/// A record for a family: the ae86's tuning on the family's own wheel places.
CarConfiguration& showcaseRecord(World& world, std::string_view family, bool blanked) {
  // The suffix keeps a family's two looks apart; without it the second request would get the first
  // one's record back.
  const std::string name = std::string(family) + (blanked ? " blanked" : "");
  if (auto* existing = world.resources().load<CarConfiguration>("Showcase", name)) return *existing;
  // Works on a copy, so the changes below leave the ae86's own record alone.
  auto c = std::make_unique<CarConfiguration>(ae86(world));
  const CarModelFit fit = carModelFit(family);
  c->FrontAxleDistanceFromCenter = fit.frontAxle;
  c->RearAxleDistanceFromCenter = fit.rearAxle;
  c->FrontWheelsDistance = fit.frontTrack;
  c->RearWheelsDistance = fit.rearTrack;
  c->WheelDiameter = fit.wheelDiameter;
  // Drops the colours copied from the ae86 before the family's look is applied.
  c->Colors.clear();
  if (blanked) applyBlankedCarLook(world, *c, family);
  else applyCarLook(world, *c, family);
  return world.resources().add("Showcase", name, std::move(c));
}

/// Backs the camera away from the line, along its view, until the whole line fits
/// the picture's width, whatever the window's shape.
struct LineupFramingSettings {
  Vec3 at{0.0f};
  Vec3 fromAt{0.0f, 0.0f, -1.0f}; ///< unit, from the point looked at towards the eye
  float nearest = 10.0f;  ///< m, the least distance from the point looked at
  float halfWidth = 1.0f; ///< m, half the line's width, a car's length included
  float rowAhead = 0.0f;  ///< m the front row stands nearer the eye than `at`
};

class LineupFraming : public WithSettings<Component, LineupFramingSettings> {
public:
  void lateUpdate() override {
    auto* camera = getComponent<Camera>();
    if (!camera) return;
    const float slope = std::tan(camera->fieldOfView * 0.5f * math::kDeg2Rad) * camera->aspect();
    // The front row's ends are nearest: they decide; a little room is left at the sides.
    const float fit = halfWidth / std::max(slope * 0.9f, 1e-3f) + rowAhead;
    const float d = std::max(nearest, fit);
    transform().setPositionAndRotation(at + fromAt * d, math::lookRotation(-fromAt));
  }
};

void build(World& world) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  addDaylight(world);
  GameObject& pad = world.createObject("Pad");
  pad.setLayer(kLayerRoad);
  pad.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
  pad.addComponent<BoxCollider>().setSize(Vec3(60.0f, 1.0f, 30.0f));
  MeshBuilder b;
  b.box(Vec3(0.0f), Vec3(60.0f, 1.0f, 30.0f), color::hex(0x3E4147), color::hex(0x54585F));
  pad.addComponent<MeshFilter>().mesh = b.build("pad");
  addLitRenderer(pad, false);
  pad.addComponent<velora::RoadProperties>().MarkColliders();

  const std::vector<std::string_view> families = carModelFamilies();
  GameObject* first = nullptr;
  for (std::size_t i = 0; i < families.size(); ++i) {
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(families.size() - 1)) * kSpacing;
    for (bool blanked : {false, true}) {
      GameObject& tmpl = makeCarTemplate(world, showcaseRecord(world, families[i], blanked));
      GameObject& car = spawnCar(world, tmpl, Vec3(x, 0.0f, blanked ? 6.5f : 0.0f), 160.0f);
      world.destroy(tmpl);
      if (!first) first = &car;
    }
  }
  addGround(world, *first);

  GameObject& cameraObject = world.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 58.0f;
  camera.farClipPlane = 300.0f;
  const Vec3 eye(-1.0f, 5.0f, -13.0f), at(0.0f, 0.2f, 2.5f);
  cameraObject.transform().setPositionAndRotation(eye, math::lookRotation(at - eye));
  auto& framing = cameraObject.addComponent<LineupFraming>();
  framing.at = at;
  framing.fromAt = math::normalize(eye - at);
  framing.nearest = math::distance(eye, at);
  framing.halfWidth = 0.5f * static_cast<float>(families.size() - 1) * kSpacing + 2.4f;
  framing.rowAhead = at.z;
}

} // namespace

void registerCarLineupScene(SceneRegistry& registry) {
  registry.add("car-lineup", build, "every car family's model in its colours, with its blanked look behind it");
}

} // namespace content
