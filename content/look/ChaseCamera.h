#pragma once
// The stage's chase camera: a rig under the car that follows it from behind and
// above (its distance from the camera-position setting), widens its view with
// speed, shakes a little as the car goes faster, shows speed lines round the view
// and keeps out of the rear barrier at the start of a run.
//
//   car
//   +- "Chase Camera": CameraCarFollower, CameraTargetPositionModifier,
//      |               CameraFovController, SpeedLinesScaler, RearBarrierGuard
//      +- "Camera Shake": CameraShake
//         +- "Main Camera": Camera, tagged "MainCamera"
//            +- "Speed Lines": ParticleSystem drawn as streaks
namespace engine {
class World;
class GameObject;
class Camera;
class ParticleSystem;
} // namespace engine
namespace velora {
class CameraCarFollower;
class CameraTargetPositionModifier;
class CameraFovController;
class CameraShake;
class SpeedLinesScaler;
} // namespace velora

namespace content {

struct ChaseCameraRig {
  engine::GameObject* rig = nullptr;
  engine::Camera* camera = nullptr;
  velora::CameraCarFollower* follower = nullptr;
  velora::CameraTargetPositionModifier* positions = nullptr;
  velora::CameraFovController* fov = nullptr;
  velora::CameraShake* shake = nullptr;
  velora::SpeedLinesScaler* speedLinesScaler = nullptr;
  engine::ParticleSystem* speedLines = nullptr;
};

/// The rig on a car carrying a CarController (tagged "Car" for the shake, the
/// field of view and the speed lines). The camera freezes after a crash when the
/// scene has a GameStateController on an object tagged "GameController".
ChaseCameraRig addChaseCamera(engine::World& world, engine::GameObject& car);

} // namespace content
