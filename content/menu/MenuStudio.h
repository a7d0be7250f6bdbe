#pragma once
// The showroom's 3D set: the podium, the menu car standing on it (a real car,
// tagged "Car", in the player's selected look) and the camera filming both into
// a texture the menu shows.
namespace engine {
class Camera;
class GameObject;
class World;
} // namespace engine

namespace content {

struct MenuStudio {
  engine::GameObject* podium = nullptr;
  engine::GameObject* car = nullptr;
  engine::Camera* camera = nullptr;
};

MenuStudio buildMenuStudio(engine::World& world);

} // namespace content
