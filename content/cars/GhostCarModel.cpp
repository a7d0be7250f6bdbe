#include "content/cars/GhostCarModel.h"

#include "car/CarConfiguration.h"
#include "game/ScoreController.h"
#include "replay/GhostCar.h"

#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

GameObject* Show(engine::World& world, const engine::Handle<GameObject>& model, GameObject& parent) {
  if (!model) return nullptr;
  GameObject& copy = world.instantiate(*model, &parent.transform());
  copy.transform().setLocalPosition(Vec3(0.0f));
  copy.transform().setLocalRotation(engine::math::identity());
  copy.setActive(true);
  return &copy;
}

/// Every renderer of the tree drawn see-through in a pale version of its colour.
void MakeSeeThrough(GameObject& root) {
  for (engine::MeshRenderer* r : root.getComponentsInChildren<engine::MeshRenderer>(true)) {
    r->castShadows = false;
    r->receiveShadows = false;
    for (engine::MaterialPtr& m : r->materials) {
      if (!m) continue;
      auto ghost = std::make_shared<engine::Material>(*m);
      ghost->shader = engine::Shader::transparent;
      // The paint is in the vertex colours, which the colour only multiplies: the
      // emission washes it towards a cold white, so the ghost is never taken for a car.
      const engine::Vec3 pale = engine::Vec3(ghost->color) * 0.15f + engine::Vec3(0.78f, 0.88f, 1.0f) * 0.85f;
      ghost->color = engine::Vec4(pale, kGhostOpacity);
      ghost->emission += engine::Vec3(0.30f, 0.36f, 0.46f);
      m = ghost;
    }
  }
}

void SetLayer(GameObject& o, int layer) {
  o.setLayer(layer);
  for (engine::Transform* child : o.transform().children()) SetLayer(child->gameObject(), layer);
}

} // namespace

velora::GhostCar& addGhostCar(engine::World& world, const velora::CarConfiguration& c,
                              std::vector<velora::GhostPose> poses, velora::ScoreController* score) {
  GameObject& ghost = world.createObject("Ghost");
  GameObject& body = world.createObject("GhostBody", &ghost.transform());
  Show(world, c.Body, body);
  // The wheels where they rest with the springs at their target length.
  const float radius = c.WheelDiameter * 0.5f;
  const float y = c.SuspensionAttachPoint - c.TargetSuspensionLength + radius;
  const Vec3 at[4] = {{-c.FrontWheelsDistance * 0.5f, y, c.FrontAxleDistanceFromCenter},
                      {c.FrontWheelsDistance * 0.5f, y, c.FrontAxleDistanceFromCenter},
                      {-c.RearWheelsDistance * 0.5f, y, -c.RearAxleDistanceFromCenter},
                      {c.RearWheelsDistance * 0.5f, y, -c.RearAxleDistanceFromCenter}};
  for (int i = 0; i < 4; ++i) {
    GameObject& holder = world.createObject("GhostWheel", &ghost.transform());
    holder.transform().setLocalPosition(at[i]);
    if (GameObject* wheel = Show(world, c.Wheel, holder)) {
      const float mirror = (i % 2 == 1) ? -1.0f : 1.0f; // right-hand wheels
      wheel->transform().setLocalScale(Vec3(mirror * c.WheelDiameter, c.WheelDiameter, c.WheelDiameter));
    }
  }
  MakeSeeThrough(ghost);
  SetLayer(ghost, engine::kLayerIgnoreRaycast);
  auto& driver = ghost.addComponent<velora::GhostCar>();
  driver.poses = std::move(poses);
  driver.score = score;
  return driver;
}

} // namespace content
