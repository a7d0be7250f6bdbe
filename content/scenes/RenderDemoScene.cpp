/*
 * Builds a small world that shows the renderer's features together: lit flat-colour meshes, fog,
 * trails, particles and post-processing. The mesh functions return finished meshes, meshObject()
 * turns them into objects, and build() places them round a ring track centred on the origin.
 * CircleDriver then moves the car, which carries its wheels, skid marks and smoke along as
 * children. DemoControls sits on the camera and switches shadows and the post-processing volumes.
 * kTrackRadius ties the track, the car's path and the placing of the scenery together.
 */
#include "content/scenes/RenderDemoScene.h"

#include "content/look/FollowCamera.h"
#include "content/look/Look.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Rendering.h"
#include "engine/render/TrailRenderer.h"

#include <array>
#include <cmath>

namespace content {
namespace {

using namespace engine;

constexpr float kTrackRadius = 14.0f; // m

struct CircleDriverSettings {
  Vec3 centre{0.0f};
  float radius = kTrackRadius; /// m
  float speed = 9.0f;          /// m/s
  float driftAngle = 24.0f;    /// degrees the nose points inside the circle
};

/// Drives its object round a circle, nose turned in as if drifting.
class CircleDriver : public WithSettings<Component, CircleDriverSettings> {
public:
  // Grows by speed / radius each second: 9 / 14 is about 0.64 rad/s, so a lap takes just under 10
  // s. It is never wrapped, since sine and cosine repeat by themselves.
  float angle = 0.0f; /// radians round the circle

  // Puts the object on the circle at once instead of leaving it at its spawn point until the first
  // update.
  void start() override { place(); }
  void update() override {
    angle += speed / radius * time().deltaTime();
    place();
  }

private:
  // The position is (sin, cos) of the angle and the heading is its derivative. At angle 0 the
  // object stands 14 m along +z from the centre and heads +x, a yaw of 90 degrees before
  // driftAngle is subtracted.
  void place() {
    Vec3 p = centre + Vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
    // Travelling anticlockwise seen from above: the heading is the tangent.
    Vec3 heading(std::cos(angle), 0.0f, -std::sin(angle));
    float yaw = std::atan2(heading.x, heading.z) * math::kRad2Deg - driftAngle;
    transform().setPositionAndRotation(p, math::euler(0.0f, yaw, 0.0f));
  }
};

struct DemoControlsSettings {
  std::array<Handle<GameObject>, 2> looks;
  Handle<PostProcessLayer> layer;
  // 0 means no post-processing; 1 and 2 pick looks[0] and looks[1]. The scene opens with the first
  // of them.
  int look = 1;
};

/// S switches shadows (quality 0 or 1); P steps the post-processing look: none, soft, vivid.
class DemoControls : public WithSettings<Component, DemoControlsSettings> {
public:
  // Both volumes are created active, so the starting look has to be applied once or they would act
  // together.
  void start() override { apply(); }
  void update() override {
    const InputState& in = world().input();
    Rendering& rendering = world().module<Rendering>();
    // Any level other than 0 goes to 0, so the key works from whatever quality was set before.
    if (in.getKeyDown(Key::s)) rendering.setQualityLevel(rendering.qualityLevel() == 0 ? 1 : 0);
    if (in.getKeyDown(Key::p)) {
      look = (look + 1) % 3;
      apply();
    }
  }

private:
  // Look 0 turns off the layer as well as both volumes. For the others, volume i is active exactly
  // when look is i + 1. Handles that are unset or whose object has gone are skipped.
  void apply() {
    if (layer) layer->setEnabled(look > 0);
    for (int i = 0; i < 2; ++i)
      if (looks[static_cast<std::size_t>(i)]) looks[static_cast<std::size_t>(i)]->setActive(look == i + 1);
  }
};

// The mesh and material are moved into the new object. With no parent it is created at the top
// level.
GameObject& meshObject(World& world, const std::string& name, MeshPtr mesh, MaterialPtr material,
                       Transform* parent = nullptr) {
  GameObject& o = world.createObject(name, parent);
  o.addComponent<MeshFilter>().mesh = std::move(mesh);
  o.addComponent<MeshRenderer>().setMaterial(std::move(material));
  return o;
}

/// A gently uneven field of flat-shaded triangles in two greens, with the track as a tarmac ring.
MeshPtr groundMesh(Random& rnd) {
  // 30 cells of 6 m make a 180 m square centred on the origin, with 31 * 31 = 961 corners.
  MeshBuilder b;
  const int n = 30;
  const float cell = 6.0f, half = n * cell * 0.5f;
  std::vector<Vec3> grid(static_cast<std::size_t>((n + 1) * (n + 1)));
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      Vec3 p(x * cell - half, 0.0f, z * cell - half);
      // Measured before the corner is shifted sideways. The rise is 0 up to 24 m from the centre,
      // half way at 39 m and full from 54 m on, where corners can reach 1.8 m.
      float r = std::sqrt(p.x * p.x + p.z * p.z);
      // Flat near the track, rolling further out.
      float bump = math::smoothStep(0.0f, 1.0f, (r - kTrackRadius - 10.0f) / 30.0f);
      // Never above the track near it: the tarmac lies on top.
      p.y = -rnd.value() * 0.2f + bump * (rnd.value() * 1.8f);
      // Corners move by up to 0.5 * 6 * 0.35 = 1.05 m, too little for neighbours 6 m apart to
      // cross. Those on the border keep the coordinate that defines it, so the field's outline
      // stays straight.
      if (x > 0 && x < n) p.x += (rnd.value() - 0.5f) * cell * 0.35f;
      if (z > 0 && z < n) p.z += (rnd.value() - 0.5f) * cell * 0.35f;
      grid[static_cast<std::size_t>(z * (n + 1) + x)] = p;
    }
  const Color grassA = color::hex(0x73A34C), grassB = color::hex(0x62923F);
  auto at = [&](int x, int z) { return grid[static_cast<std::size_t>(z * (n + 1) + x)]; };
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Two triangles share the diagonal from a to c, and each draws its own green, which makes
      // the facets visible.
      Vec3 a = at(x, z), bb = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
      Color c1 = color::lerp(grassA, grassB, rnd.value()), c2 = color::lerp(grassA, grassB, rnd.value());
      b.triangle(a, bb, c, c1);
      b.triangle(a, c, d, c2);
    }
  return b.build("ground");
}

// Builds the ring from 64 flat segments. The tarmac runs from 10.8 m to 17.2 m, with 0.6 m of kerb
// on either side. It lies at 0.03 m and the kerbs at 0.06 m, above the ground, which does not rise
// over 0 this close in.
MeshPtr trackMesh() {
  MeshBuilder b;
  const int segments = 64;
  const float inner = kTrackRadius - 3.2f, outer = kTrackRadius + 3.2f;
  const Color tarmac = color::hex(0x5B5F66), kerbA = color::hex(0xE8E4DA), kerbB = color::hex(0xD8483B);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2.0f * math::kPi * static_cast<float>(i) / segments;
    // The last segment ends at a full turn, where the first begins, so the ring closes.
    float a1 = 2.0f * math::kPi * static_cast<float>(i + 1) / segments;
    Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    const float y = 0.03f;
    auto ring = [&](float r0, float r1, float h, const Color& c) {
      Vec3 p0 = d0 * r0 + Vec3(0, h, 0), p1 = d1 * r0 + Vec3(0, h, 0);
      Vec3 p2 = d1 * r1 + Vec3(0, h, 0), p3 = d0 * r1 + Vec3(0, h, 0);
      // Corners counter-clockwise seen from above.
      if (glm::cross(p2 - p0, p1 - p0).y > 0) b.quad(p0, p1, p2, p3, c);
      else b.quad(p0, p3, p2, p1, c);
    };
    ring(inner, outer, y, tarmac);
    // The segment count is even, so the two colours still alternate where the ring closes; an odd
    // count would put two equal ones side by side.
    const Color& kerb = i % 2 ? kerbA : kerbB;
    ring(inner - 0.6f, inner, y + 0.03f, kerb);
    ring(outer, outer + 0.6f, y + 0.03f, kerb);
  }
  return b.build("track");
}

// The nose points along +z, the direction CircleDriver turns towards the heading. The wheels have
// radius 0.38 and centres at height 0.38, so they just touch y = 0.
MeshPtr carMesh() {
  MeshBuilder b;
  const Color paint = color::hex(0xE0412F), paintTop = color::hex(0xF05A3C);
  b.box({0, 0.55f, 0}, {1.8f, 0.55f, 4.0f}, paint, paintTop);
  b.box({0, 1.05f, -0.25f}, {1.5f, 0.5f, 2.0f}, color::hex(0x2B3440), color::hex(0xD6D9DE));
  b.box({0, 0.55f, 2.02f}, {1.5f, 0.18f, 0.05f}, color::hex(0xFFF2B8));
  b.box({0, 0.85f, -2.0f}, {1.7f, 0.12f, 0.3f}, color::hex(0x22262D));
  for (int i = 0; i < 4; ++i) {
    // addCar() repeats these wheel positions for the skid marks and smoke; change both together.
    float x = i % 2 ? 0.92f : -0.92f, z = i < 2 ? 1.3f : -1.3f;
    b.cylinderX({x, 0.38f, z}, 0.38f, 0.32f, 10, color::hex(0x24272C), color::hex(0x9AA0A8));
  }
  return b.build("car");
}

// The leaf colour is drawn here, so each tree needs a mesh of its own.
MeshPtr treeMesh(Random& rnd) {
  MeshBuilder b;
  b.box({0, 0.6f, 0}, {0.35f, 1.2f, 0.35f}, color::hex(0x7A5230));
  Color leaf = color::lerp(color::hex(0x3F8F4A), color::hex(0x5BAA4C), rnd.value());
  b.cone({0, 1.0f, 0}, 1.4f, 2.4f, 7, leaf);
  b.cone({0, 2.4f, 0}, 1.0f, 1.9f, 7, leaf * Vec4(1.08f, 1.08f, 1.08f, 1.0f));
  return b.build("tree");
}

void addCar(World& world, GameObject*& carOut) {
  GameObject& car = world.createObject("Car");
  car.setTag("Car");
  car.addComponent<CircleDriver>();
  // The body must be the first child, because the next step fetches it as child(0). The wheels are
  // therefore added after it.
  meshObject(world, "Body", carMesh(), makeMaterial(Shader::lit), &car.transform());
  // A touch of shine on the paint.
  car.transform().child(0).gameObject().getComponent<MeshRenderer>()->material()->specular = 0.35f;

  // One smoke and one mark material serve all the wheels, so a change to either shows on each
  // wheel that uses it.
  auto smokeMaterial = makeMaterial(Shader::transparent, Color(0.86f, 0.86f, 0.88f, 1.0f));
  auto markMaterial = makeMaterial(Shader::transparent, Color(0.09f, 0.09f, 0.1f, 1.0f));
  for (int i = 0; i < 4; ++i) {
    float x = i % 2 ? 0.92f : -0.92f, z = i < 2 ? 1.3f : -1.3f;
    // These wheel objects have no mesh, as the visible wheels belong to the body. They are there
    // to carry the trails and the smoke.
    GameObject& wheel = world.createObject(i < 2 ? "FrontWheel" : "RearWheel", &car.transform());
    wheel.transform().setLocalPosition({x, 0.0f, z});
    TrailRenderer& marks = wheel.addComponent<TrailRenderer>();
    marks.setMaterial(markMaterial);
    marks.alignment = TrailAlignment::transformUp;
    // At 9 m/s the marks reach about 63 m back, less than the 88 m lap, so the car does not meet
    // its own old marks.
    marks.time = 7.0f;
    marks.minVertexDistance = 0.2f;
    marks.startWidth = marks.endWidth = 0.3f;
    // Lifts the marks clear of the tarmac at 0.03 m and the kerbs at 0.06 m.
    marks.surfaceOffset = 0.08f;
    marks.colorGradient.alphaKeys = {{0.0f, 0.6f}, {0.7f, 0.45f}, {1.0f, 0.0f}};
    // The first two are the front wheels, which leave marks but make no smoke.
    if (i < 2) continue;
    GameObject& smokeObject = world.createObject("Smoke", &wheel.transform());
    // The sign of x carries over, so the smoke starts about 0.18 m further out on either side.
    smokeObject.transform().setLocalPosition({x * 0.2f, 0.25f, -0.2f});
    smokeObject.transform().setLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    ParticleSystem& smoke = smokeObject.addComponent<ParticleSystem>();
    smoke.setMaterial(smokeMaterial);
    // With lifetimes of at most 1.8 s, about 26 * 1.8 = 47 puffs are alive at once per wheel, well
    // under maxParticles.
    smoke.rateOverTime = 26.0f;
    smoke.startLifetime = {1.0f, 1.8f};
    smoke.startSpeed = {0.6f, 1.6f};
    smoke.startSize = {0.7f, 1.2f};
    smoke.startRotation = {0.0f, 360.0f};
    smoke.rotationSpeed = {-40.0f, 40.0f};
    smoke.startColor = Color(1.0f, 1.0f, 1.0f, 0.42f);
    smoke.force = {0.0f, 0.7f, 0.0f};
    smoke.drag = 1.2f;
    smoke.shape.type = EmitShape::cone;
    smoke.shape.radius = 0.2f;
    smoke.shape.angle = 30.0f;
    smoke.sizeOverLifetime = Curve::linear(0.0f, 0.6f, 1.0f, 2.6f);
    // Puffs start and end fully transparent, so they neither pop in nor vanish abruptly.
    smoke.colorOverLifetime.alphaKeys = {{0.0f, 0.0f}, {0.12f, 1.0f}, {1.0f, 0.0f}};
    smoke.maxParticles = 200;
  }
  carOut = &car;
}

void build(World& world) {
  // The shared daylight, with the fog drawn in closer for this small field.
  addDaylight(world);
  RenderSettings& env = world.module<Rendering>().settings();
  env.fogStartDistance = 35.0f;
  env.fogEndDistance = 150.0f;

  // Ground, blocks and trees draw from this one generator in turn. An extra draw in any of them
  // changes everything placed after it.
  Random rnd(7);
  GameObject& ground = meshObject(world, "Ground", groundMesh(rnd), makeMaterial(Shader::lit));
  ground.getComponent<MeshRenderer>()->castShadows = false;
  GameObject& track = meshObject(world, "Track", trackMesh(), makeMaterial(Shader::lit));
  track.getComponent<MeshRenderer>()->castShadows = false;

  // Crates and blocks round the track, ramps on the outside, trees further out.
  const std::array<std::uint32_t, 5> blockColors = {0xF2C14E, 0x4A90C2, 0xE8E4DA, 0xF08A4B, 0x8E7CC3};
  MeshBuilder b;
  for (int i = 0; i < 9; ++i) {
    float a = 2.0f * math::kPi * (static_cast<float>(i) + 0.3f) / 9.0f;
    // Blocks stand 20.5 m to 24.5 m from the centre. The widest is 3.4 m square, 2.4 m from middle
    // to corner, so at any rotation it stays beyond the kerb's outer edge at 17.8 m.
    float r = kTrackRadius + 6.5f + rnd.value() * 4.0f;
    Vec3 size(1.4f + rnd.value() * 2.0f, 1.0f + rnd.value() * 2.6f, 1.4f + rnd.value() * 2.0f);
    Color c = color::hex(blockColors[static_cast<std::size_t>(i) % blockColors.size()]);
    // Boxes are placed by their middle, so half the height puts the base on y = 0.
    b.box({std::sin(a) * r, size.y * 0.5f, std::cos(a) * r}, size, c * Vec4(0.92f, 0.92f, 0.92f, 1.0f), c,
          math::euler(0.0f, rnd.value() * 90.0f, 0.0f));
  }
  b.box({0, 0.6f, 0}, {5.0f, 1.2f, 5.0f}, color::hex(0xD9D4C7), color::hex(0xECE8DD));
  // Its underside is at 2.2 - 1.0 = 1.2, exactly the top of the wider block below.
  b.box({0, 2.2f, 0}, {2.6f, 2.0f, 2.6f}, color::hex(0x4A90C2), color::hex(0x5DA3D5),
        math::euler(0.0f, 45.0f, 0.0f));
  meshObject(world, "Blocks", b.build("blocks"), makeMaterial(Shader::lit));
  for (int i = 0; i < 4; ++i) {
    float a = 2.0f * math::kPi * (static_cast<float>(i) + 0.75f) / 4.0f;
    float r = kTrackRadius + 8.5f;
    // A yaw of the angle plus 90 degrees is the track's tangent there, so each ramp's 4.5 m side
    // runs along the track.
    b.wedge({std::sin(a) * r, 0.0f, std::cos(a) * r}, {3.0f, 1.1f, 4.5f},
            i % 2 ? color::hex(0xF2F0EA) : color::hex(0xF08A4B),
            math::euler(0.0f, a * math::kRad2Deg + 90.0f, 0.0f));
  }
  meshObject(world, "Ramps", b.build("ramps"), makeMaterial(Shader::lit));
  for (int i = 0; i < 34; ++i) {
    float a = rnd.value() * 2.0f * math::kPi;
    // Trees stand 32 m to 77 m out, inside the ground's edge at 90 m.
    float r = kTrackRadius + 18.0f + rnd.value() * 45.0f;
    GameObject& tree = meshObject(world, "Tree", treeMesh(rnd), makeMaterial(Shader::lit));
    float s = 0.8f + rnd.value() * 0.7f;
    tree.transform().setPosition({std::sin(a) * r, 0.0f, std::cos(a) * r});
    tree.transform().setLocalScale(Vec3(s));
    tree.transform().setEulerAngles({0.0f, rnd.value() * 360.0f, 0.0f});
  }

  GameObject* car = nullptr;
  addCar(world, car);

  GameObject& cameraObject = addFollowCamera(world, *car);
  // Both components are dereferenced unchecked, so addFollowCamera() has to return an object that
  // carries a Camera and a FollowCamera.
  Camera& camera = *cameraObject.getComponent<Camera>();
  camera.fieldOfView = 58.0f;
  camera.farClipPlane = 300.0f;
  FollowCamera& follow = *cameraObject.getComponent<FollowCamera>();
  follow.distance = 11.0f;
  follow.height = 5.0f;
  PostProcessLayer& layer = cameraObject.addComponent<PostProcessLayer>();

  // Two looks: soft (index 1) and vivid (index 2).
  GameObject& soft = world.createObject("Look Soft");
  PostProcessProfile& sp = soft.addComponent<PostProcessVolume>().profile;
  sp.bloom = {true, 0.35f, 0.9f, 0.5f, color::white};
  sp.colorGrading.enabled = true;
  sp.colorGrading.saturation = 0.08f;
  sp.colorGrading.contrast = 0.06f;
  sp.vignette = {true, 0.22f, 0.45f, color::hex(0x10141C)};
  GameObject& vivid = world.createObject("Look Vivid");
  PostProcessProfile& vp = vivid.addComponent<PostProcessVolume>().profile;
  vp.bloom = {true, 0.45f, 0.93f, 0.4f, color::hex(0xFFE9C8)};
  vp.colorGrading.enabled = true;
  vp.colorGrading.saturation = 0.12f;
  vp.colorGrading.contrast = 0.14f;
  vp.colorGrading.exposure = -0.1f;
  vp.colorGrading.temperature = 0.25f;
  vp.vignette = {true, 0.35f, 0.4f, color::hex(0x140E10)};

  DemoControls& controls = cameraObject.addComponent<DemoControls>();
  // The order matters: DemoControls treats the first entry as look 1 and the second as look 2.
  controls.looks = {Handle<GameObject>(soft), Handle<GameObject>(vivid)};
  controls.layer = layer;
}

} // namespace

void registerRenderDemoScene(SceneRegistry& registry) {
  registry.add("render-demo", build,
               "rendering demo: low-poly scene, sun and soft shadows, sky and fog, a drifting box with smoke and "
               "skid marks; S switches shadows, P the post-processing look");
}

} // namespace content
