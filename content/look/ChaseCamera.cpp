#include "content/look/ChaseCamera.h"

#include "content/look/ChaseFraming.h"
#include "content/look/RearBarrierGuard.h"
#include "content/look/SpeedLineStreaks.h"

#include "camera/CameraCarFollower.h"
#include "camera/CameraFovController.h"
#include "camera/CameraShake.h"
#include "camera/CameraTargetPositionModifier.h"
#include "camera/SpeedLinesScaler.h"
#include "car/CarController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

using namespace engine;

namespace {

/// Streaks born 30 m ahead of the camera and rushing past it.
ParticleSystem& addSpeedLines(World& world, GameObject& camera) {
  GameObject& o = world.createObject("Speed Lines", &camera.transform());
  o.transform().setLocalPosition({0.0f, 0.0f, 30.0f});
  o.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f}); // +z towards the camera
  auto& lines = o.addComponent<ParticleSystem>();
  lines.simulationSpace = SimulationSpace::local;
  lines.rateOverTime = 36.0f;
  // At 55 to 75 m/s for 0.35 to 0.5 s a particle covers about 19 to 37 m, so from 30 m ahead some
  // fade out before the camera and the fastest pass it.
  lines.startLifetime = {0.35f, 0.5f};
  lines.startSpeed = {55.0f, 75.0f};
  lines.startSize = 0.0f;
  lines.startColor = color::clear; // drawn by the streaks, not as sprites
  lines.shape.type = EmitShape::cone;
  // No spread: the particles fly parallel to the view axis.
  lines.shape.angle = 0.0f;
  lines.shape.radius = 20.0f;
  // At 36 a second and at most 0.5 s of life about 18 are alive at once, well under this limit.
  lines.maxParticles = 48;
  o.addComponent<MeshFilter>();
  auto& renderer = o.addComponent<MeshRenderer>();
  MaterialPtr material = makeMaterial(Shader::additive);
  // A streak is a single flat quad that may show the camera either side.
  material->cull = CullMode::off;
  renderer.setMaterial(material);
  renderer.castShadows = false;
  renderer.receiveShadows = false;
  // Added after the particle system and the mesh filter, because its awake looks up both.
  o.addComponent<SpeedLineStreaks>();
  return lines;
}

} // namespace

ChaseCameraRig addChaseCamera(World& world, GameObject& car) {
  ChaseCameraRig r;
  GameObject& rig = world.createObject("Chase Camera", &car.transform());
  r.rig = &rig;

  auto& follower = rig.addComponent<velora::CameraCarFollower>();
  follower.car = car.getComponent<velora::CarController>();
  follower.standardLookatOffset = {0.0f, 0.6f, 3.0f};
  follower.globalVerticalPositionLerpSpeed = 2.0f;
  follower.angleLerpSpeed = 1.6f;
  follower.velocityBasedOffsetLerpSpeed = 2.0f;
  r.follower = &follower;

  auto& positions = rig.addComponent<velora::CameraTargetPositionModifier>();
  positions.normalCameraSetting.standardPositionOffset = {0.0f, 3.4f, -9.5f};
  positions.farCameraSetting.standardPositionOffset = {0.0f, 5.5f, -14.0f};
  positions.chaseCameraSetting.standardPositionOffset = {0.0f, 2.1f, -6.2f};
  r.positions = &positions;

  // A tall screen looks from a little higher at a point raised above the road
  // ahead: the car sits low in the picture with the road it is heading for above
  // it. The point stays as near the car as on a wide screen, so a slide does not
  // swing the car out of the narrower picture.
  auto& framing = rig.addComponent<ChaseFraming>();
  framing.landscape = {positions.normalCameraSetting.standardPositionOffset,
                       positions.farCameraSetting.standardPositionOffset,
                       positions.chaseCameraSetting.standardPositionOffset, follower.standardLookatOffset};
  framing.portrait = {{0.0f, 4.2f, -9.5f}, {0.0f, 6.0f, -14.0f}, {0.0f, 2.4f, -6.2f}, {0.0f, 2.5f, 3.0f}};
  framing.follower = follower;
  framing.positions = positions;
  framing.Refresh();
  follower.standardPositionOffset = positions.normalCameraSetting.standardPositionOffset;

  GameObject& shakeObject = world.createObject("Camera Shake", &rig.transform());
  auto& shake = shakeObject.addComponent<velora::CameraShake>();
  // Kicks are re-applied every frame until the next draw, so they stay small.
  shake._shakeRotationMagnitude = {0.12f, 0.12f, 0.08f};
  shake._shakePositionMagnitude = {0.012f, 0.012f, 0.006f};
  shake._rotationRestoreStrength = 6.0f;
  shake._positionRestoreStrength = 6.0f;
  r.shake = &shake;

  GameObject& cameraObject = world.createObject("Main Camera", &shakeObject.transform());
  cameraObject.setTag("MainCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  cameraObject.addComponent<engine::AudioListener>(); // spatial sounds are heard from the camera
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = 400.0f;
  r.camera = &camera;

  auto& fov = rig.addComponent<velora::CameraFovController>();
  fov.camera = camera;
  fov.cameraCarFollowerNew = follower;
  r.fov = &fov;

  r.speedLines = &addSpeedLines(world, cameraObject);
  auto& scaler = rig.addComponent<velora::SpeedLinesScaler>();
  scaler._speedLines = *r.speedLines;
  scaler._objectToTrackTag = car.tag();
  scaler._speedForEffects = {18.0f, 45.0f};
  // Off the picture at rest, closing in round the edges at speed.
  scaler._shapeRadius = {20.0f, 4.0f};
  r.speedLinesScaler = &scaler;

  rig.addComponent<RearBarrierGuard>();
  return r;
}

} // namespace content
