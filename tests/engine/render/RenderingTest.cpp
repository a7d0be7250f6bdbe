// The renderer's front end without a GPU: particle and trail state kept by the
// null back end, quality levels, culling, per-scene settings, post volumes.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Rendering.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Drives a test world frame by frame at a fixed 60 Hz step and checks what the renderer's front
// end hands to its back end. The fixture installs a recording back end and one camera, its helpers
// add boxes and emitters, and the tests then step frames and read either the components' own state
// or the last frame's view packets. Component changes show up in the packets after the next frame,
// so a test changes something, calls frames() and then looks. A reference into the recorded views
// lasts until the next frame clears them.
constexpr float kFrame = 1.0f / 60.0f;

/// Keeps a copy of every view it is handed.
class RecordingBackend : public NullRenderBackend {
public:
  RecordingBackend() : NullRenderBackend(true) {}
  std::vector<ViewPacket> views;
  // Clearing here means views holds the latest frame and nothing older, so views[0] is the first
  // view of that frame. A frame in which no camera draws leaves the list empty.
  void beginFrame(int, int) override { views.clear(); }
  void renderView(const ViewPacket& v) override {
    // The base class still gets the packet, as tests also read what it provides, such as
    // viewsRendered().
    NullRenderBackend::renderView(v);
    views.push_back(v);
  }
};

struct RenderFixture : ::testing::Test {
  // Declared before rendering, because members are initialised in order and the reference below is
  // fetched from this world.
  testing_support::TestWorld world;
  Rendering& rendering = world.module<Rendering>();
  // Not owned: SetUp moves the back end into Rendering and keeps this pointer for looking inside.
  RecordingBackend* backend = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>();
    // Taken before the move, after which b is null.
    backend = b.get();
    rendering.setBackend(std::move(b));
    GameObject& cam = world.createObject("camera");
    // Ten metres back along z and looking towards +z with its default rotation, so an object at z
    // = 5 is 15 m ahead and one at z = -30 is behind.
    cam.transform().setPosition({0, 2, -10});
    camera = &cam.addComponent<Camera>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  // The name goes to the mesh as well as to the object; the fog test reads it back from the draws
  // to tell the boxes apart.
  GameObject& box(const std::string& name, const Vec3& at) {
    MeshBuilder b;
    b.box(Vec3(0.0f), Vec3(1.0f), color::white);
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<MeshFilter>().mesh = b.build(name);
    o.addComponent<MeshRenderer>();
    return o;
  }
  // With no start speed the particles stay where they are born, so tests about counts or depth
  // need not allow for drift. The system plays without a call to play().
  ParticleSystem& particles(float rate, float lifetime) {
    ParticleSystem& p = world.createObject("smoke").addComponent<ParticleSystem>();
    p.rateOverTime = rate;
    p.startLifetime = lifetime;
    p.startSpeed = 0.0f;
    return p;
  }
};

// ---------------------------------------------------------------- particles

TEST_F(RenderFixture, ParticlesEmittedOverTimeAtTheirRate) {
  struct Case {
    float rate, lifetime, seconds;
    int expected; // alive at the end
  } cases[] = {
      {20, 10, 1.0f, 20},  // nothing has died yet: rate x time
      {30, 0.5f, 2.0f, 15}, // steady state: rate x lifetime
      {0, 10, 1.0f, 0},    // a zero rate emits nothing
      {90, 10, 0.5f, 45},  // more than one per frame
  };
  for (const Case& c : cases) {
    ParticleSystem& p = particles(c.rate, c.lifetime);
    // Rounded rather than truncated, so a product a hair under a whole number does not lose a
    // frame: 0.5 s gives 30 frames.
    frames(static_cast<int>(std::lround(c.seconds * 60.0f)));
    EXPECT_NEAR(p.particleCount(), c.expected, 1) << "rate " << c.rate << " lifetime " << c.lifetime;
    // The old system goes, and a frame passes, before the next case creates its own.
    world.destroy(p.gameObject());
    frames(1);
  }
}

// At 60 per second one particle is born per frame, and a lifetime of 10 s outlasts the test, so
// any change in the count comes from emission alone.
TEST_F(RenderFixture, PausingFreezesAndPlayResumes) {
  ParticleSystem& p = particles(60, 10);
  frames(30);
  int before = p.particleCount();
  EXPECT_TRUE(p.isPlaying());
  p.pause();
  frames(30);
  EXPECT_EQ(p.particleCount(), before);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isPaused());
  // The way wheel effects restart smoke: play when not playing or paused.
  if (!p.isPlaying() || p.isPaused()) p.play();
  frames(30);
  EXPECT_TRUE(p.isPlaying());
  // 30 frames after resuming add 30 particles. The half second spent paused is not made up for,
  // which would have added about 60.
  EXPECT_NEAR(p.particleCount(), before + 30, 1);
}

TEST_F(RenderFixture, EmissionOffLetsTheAliveOnesDieOut) {
  ParticleSystem& p = particles(60, 0.5f);
  frames(20);
  p.emissionEnabled = false;
  int alive = p.particleCount();
  EXPECT_GT(alive, 0);
  frames(10);
  // After 30 frames in all the oldest particles are just reaching their 0.5 s, so some may or may
  // not have died. What is checked here is that none were added.
  EXPECT_LT(p.particleCount(), alive + 1);
  // 40 frames since emission ended are 0.67 s, longer than the 0.5 s lifetime, so even the last
  // one born is gone.
  frames(30);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.isPlaying()); // still playing, just not emitting
  p.emissionEnabled = true;
  frames(6);
  EXPECT_GT(p.particleCount(), 0);
}

TEST_F(RenderFixture, StopCapsAndOneShots) {
  ParticleSystem& p = particles(600, 10);
  p.maxParticles = 50;
  // Half a second at 600 per second would give 300 particles; the cap holds the count at 50.
  frames(30);
  EXPECT_EQ(p.particleCount(), 50);
  // Passing true removes the living particles at once, without waiting for a frame.
  p.stop(true);
  EXPECT_TRUE(p.isStopped());
  EXPECT_EQ(p.particleCount(), 0);

  // A cycle that does not loop emits for its duration only, then stops by itself.
  ParticleSystem& once = particles(60, 0.25f);
  once.looping = false;
  once.duration = 0.5f;
  // Stopped and played again so that the cycle starts afresh with the looping and duration just
  // set.
  once.stop();
  once.play();
  frames(30);
  // Emission has run its full 0.5 s, but particles live 0.25 s, so about 60 x 0.25 = 15 are left.
  EXPECT_NEAR(once.particleCount(), 15, 1);
  frames(30);
  EXPECT_EQ(once.particleCount(), 0);
  EXPECT_TRUE(once.isStopped());
}

TEST_F(RenderFixture, RateOverDistanceFollowsTheEmitter) {
  ParticleSystem& p = particles(0, 10);
  p.rateOverDistance = 2.0f; // per metre
  // One frame at the origin first, so the distance is counted from there: 10 m at 2 per metre
  // makes 20.
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    p.transform().setPosition({static_cast<float>(i), 0, 0});
    frames(1);
  }
  EXPECT_NEAR(p.particleCount(), 20, 1);
  // Births are spread along the path, not heaped at the end.
  float minX = 1e9f;
  for (const Particle& q : p.particles()) minX = std::min(minX, q.position.x);
  EXPECT_LT(minX, 1.5f);
}

TEST_F(RenderFixture, ParticlesReachTheBackEndSortedAndCulledWithTheirSystem) {
  ParticleSystem& p = particles(120, 10);
  // A range of speeds mixes up the depths, so the order of birth cannot pass for a sorted order.
  p.startSpeed = {1.0f, 3.0f};
  frames(30);
  ASSERT_EQ(backend->views.size(), 1u);
  const ViewPacket& v = backend->views[0];
  ASSERT_EQ(v.particleBatches.size(), 1u);
  EXPECT_EQ(static_cast<int>(v.particleBatches[0].count), p.particleCount());
  for (std::size_t i = 1; i < v.particleInstances.size(); ++i) {
    // Depth is measured along the camera's forward axis, not as straight-line distance. Checking
    // neighbours is enough to prove the order of the whole list.
    float a = glm::dot(v.particleInstances[i - 1].position - v.cameraPosition, v.cameraForward);
    float b = glm::dot(v.particleInstances[i].position - v.cameraPosition, v.cameraForward);
    EXPECT_GE(a, b) << "back to front, for blending";
  }
  camera->transform().setEulerAngles({0, 180, 0}); // looking away
  frames(1);
  EXPECT_TRUE(backend->views[0].particleBatches.empty());
  EXPECT_GT(p.particleCount(), 0) << "unseen systems still simulate";
}

// ---------------------------------------------------------------- trails

TEST_F(RenderFixture, TrailPointsLaidAsTheObjectMovesAndCleared) {
  TrailRenderer& t = world.createObject("mark").addComponent<TrailRenderer>();
  t.minVertexDistance = 0.5f;
  t.time = TrailRenderer::kUnlimited;
  frames(1);
  EXPECT_EQ(t.positionCount(), 1);
  // Ten steps of 1 m, each over the 0.5 m minimum, add ten points to the one laid at the start.
  for (int i = 1; i <= 10; ++i) {
    t.transform().setPosition({0, 0, static_cast<float>(i)});
    frames(1);
  }
  EXPECT_EQ(t.positionCount(), 11);
  t.transform().setPosition({0, 0, 10.3f}); // under the minimum distance
  frames(1);
  EXPECT_EQ(t.positionCount(), 11);
  EXPECT_FLOAT_EQ(t.getPosition(10).z, 10.0f);
  t.clear();
  EXPECT_EQ(t.positionCount(), 0);
  frames(1);
  EXPECT_EQ(t.positionCount(), 1) << "an emitting trail starts again where the object is";
}

TEST_F(RenderFixture, TrailPointsExpireAfterTheirTime) {
  TrailRenderer& t = world.createObject("mark").addComponent<TrailRenderer>();
  t.minVertexDistance = 0.01f;
  t.time = 0.5f;
  for (int i = 0; i < 60; ++i) {
    t.transform().setPosition({0, 0, i * 0.1f});
    frames(1);
  }
  // Half a second of points at 60 per second.
  EXPECT_NEAR(t.positionCount(), 31, 1);
  t.emitting = false;
  // 40 frames are 0.67 s, so the newest point also outlives its 0.5 s; points expire even while
  // the trail is not emitting.
  frames(40);
  EXPECT_EQ(t.positionCount(), 0);
  // Unlimited keeps what is there (a crashed car's marks stay).
  t.emitting = true;
  t.time = TrailRenderer::kUnlimited;
  for (int i = 0; i < 100; ++i) {
    t.transform().setPosition({1, 0, i * 0.1f});
    frames(1);
  }
  // 100 frames last 1.67 s, well past the earlier 0.5 s limit, and still the point from every
  // frame is there.
  EXPECT_EQ(t.positionCount(), 100);
}

TEST_F(RenderFixture, EmissionOffAndOnStartsASeparateRibbon) {
  TrailRenderer& t = world.createObject("mark").addComponent<TrailRenderer>();
  t.minVertexDistance = 0.1f;
  t.time = TrailRenderer::kUnlimited;
  t.alignment = TrailAlignment::transformUp;
  t.transform().setPosition({0, 0, 5}); // in view of the camera
  // Steps one frame per move, so each position can lay a point; x = 3 and 4 are passed with
  // emission off and leave none.
  auto moveTo = [&](float x) {
    t.transform().setPosition({x, 0, 5});
    frames(1);
  };
  for (float x : {0.0f, 1.0f, 2.0f}) moveTo(x);
  t.emitting = false;
  for (float x : {3.0f, 4.0f}) moveTo(x);
  t.emitting = true;
  for (float x : {5.0f, 6.0f}) moveTo(x);
  ASSERT_EQ(t.positionCount(), 5);
  // Points 0 to 2 lie at x = 0, 1 and 2, so index 3 is the one at x = 5, the first after the gap.
  EXPECT_TRUE(t.point(3).startsRibbon);
  EXPECT_FALSE(t.point(4).startsRibbon);
  // Two ribbons of 3 and 2 points: 2 + 1 segments, six vertices each; none across the gap.
  ASSERT_EQ(backend->views[0].trailBatches.size(), 1u);
  EXPECT_EQ(backend->views[0].trailBatches[0].count, 18u);
  for (const TrailVertex& v : backend->views[0].trailVertices) {
    EXPECT_FALSE(v.position.x > 2.5f && v.position.x < 4.5f);
    EXPECT_NEAR(v.position.y, t.surfaceOffset, 1e-5f) << "a flat ribbon lies on the ground";
  }
}

TEST_F(RenderFixture, TrailKeepsAtMostItsCap) {
  TrailRenderer& t = world.createObject("mark").addComponent<TrailRenderer>();
  t.maxPositions = 50;
  t.minVertexDistance = 0.01f;
  t.time = TrailRenderer::kUnlimited;
  for (int i = 0; i < 500; ++i) {
    t.transform().setPosition({0, 0, i * 0.1f});
    frames(1);
  }
  EXPECT_EQ(t.positionCount(), 50);
  // The oldest points make room: the last index holds the final position, 499 x 0.1 = 49.9.
  EXPECT_FLOAT_EQ(t.getPosition(49).z, 49.9f);
}

// ---------------------------------------------------------------- quality, culling, cameras

TEST_F(RenderFixture, QualityLevelSwitchesShadowsAtOnce) {
  GameObject& sun = world.createObject("sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<Light>();
  box("a", {0, 0, 0});
  EXPECT_EQ(rendering.qualityLevel(), 1);
  frames(1);
  EXPECT_TRUE(backend->views[0].shadow.enabled);
  EXPECT_EQ(rendering.lastFrameStats().shadowCasters, 1);

  rendering.setQualityLevel(0);
  frames(1);
  EXPECT_EQ(rendering.qualityLevel(), 0);
  EXPECT_FALSE(backend->views[0].shadow.enabled);
  EXPECT_EQ(rendering.lastFrameStats().shadowCasters, 0);

  // Must exist before the call below for its warning to be captured.
  LogCapture log;
  rendering.setQualityLevel(7);
  // The level was 0 before the call, so an unknown level is not simply ignored: it ends up at 1.
  EXPECT_EQ(rendering.qualityLevel(), 1);
  EXPECT_TRUE(log.contains("no quality level 7", LogLevel::warning));
  // Level 1 allows shadows again, so their absence now comes from the light's own setting.
  sun.getComponent<Light>()->shadows = LightShadows::none;
  frames(1);
  EXPECT_FALSE(backend->views[0].shadow.enabled);
}

TEST_F(RenderFixture, FramesRenderedAndRenderersCulledOutsideTheView) {
  box("ahead", {0, 0, 5});
  box("behind", {0, 0, -30});
  GameObject& other = box("other layer", {1, 0, 5});
  other.setLayer(5);
  camera->cullingMask = ~(1u << 5);
  frames(3);
  EXPECT_EQ(rendering.framesRendered(), 3);
  EXPECT_EQ(backend->viewsRendered(), 3);
  ASSERT_EQ(backend->views[0].opaque.size(), 1u);
  // The box behind is the one counted. The box on layer 5 is skipped by the camera's mask and does
  // not add to this figure.
  EXPECT_EQ(rendering.lastFrameStats().culled, 1);
  camera->setEnabled(false);
  frames(1);
  EXPECT_TRUE(backend->views.empty());
}

// Depths from the camera are 30 and 12 m for the opaque boxes, 25 and 14 m for the glass. The
// opaque ones are created far first, so creation order would fail the check.
TEST_F(RenderFixture, OpaqueFrontToBackTransparentBackToFrontMirrorsFlagged) {
  box("far", {0, 0, 20});
  box("near", {0, 0, 2});
  GameObject& glass = box("glass far", {0, 0, 15});
  glass.getComponent<MeshRenderer>()->setMaterial(makeMaterial(Shader::transparent));
  GameObject& glass2 = box("glass near", {0, 0, 4});
  glass2.getComponent<MeshRenderer>()->setMaterial(makeMaterial(Shader::transparent));
  // A negative scale on one axis turns the triangles' winding around, which is what the mirrored
  // flag reports.
  glass2.transform().setLocalScale({-1, 1, 1});
  frames(1);
  const ViewPacket& v = backend->views[0];
  ASSERT_EQ(v.opaque.size(), 2u);
  EXPECT_LT(v.opaque[0].distance, v.opaque[1].distance);
  ASSERT_EQ(v.transparent.size(), 2u);
  EXPECT_GT(v.transparent[0].distance, v.transparent[1].distance);
  EXPECT_FALSE(v.transparent[0].mirrored);
  EXPECT_TRUE(v.transparent[1].mirrored);
}

TEST_F(RenderFixture, TheBackgroundDrawsLastAndWhatLiesPastTheFogIsLeftOut) {
  box("near", {0, 0, 2});
  box("ground", {0, -1, 0}).getComponent<MeshRenderer>()->background = true;
  box("middle", {0, 0, 20});
  box("past the fog", {0, 0, 80});
  RenderSettings& env = rendering.settings();
  env.fog = true;
  env.fogMode = FogMode::linear;
  // The boxes at z = 2, 20 and 80 are 12, 30 and 90 m from the camera, so the last one alone lies
  // past 60 m.
  env.fogEndDistance = 60.0f;
  frames(1);
  // Reads the recorded views at each call, so the same lambda serves both frames.
  auto names = [this] {
    std::vector<std::string> out;
    for (const MeshDraw& d : backend->views[0].opaque) out.emplace_back((*d.mesh)->name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"near", "middle", "ground"}));
  env.fogMode = FogMode::exponential; // never quite the fog's colour
  frames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"near", "middle", "past the fog", "ground"}));
}

TEST_F(RenderFixture, ASmallerViewTakesASmallerMapWithHardShadows) {
  // The light asks for soft shadows throughout, so a hard result below comes from the render
  // scale.
  world.createObject("sun").addComponent<Light>().shadows = LightShadows::soft;
  box("a", {0, 0, 0});
  struct Case {
    float scale;
    int resolution;
    bool soft;
  };
  for (const Case& c : {Case{1.0f, 1024, true},   // full size: the level's map, four lookups
                        Case{0.9f, 768, true},    // near full size still soft
                        Case{0.75f, 640, false},  // texels follow the pixels, in steps of 128
                        Case{0.5f, 512, false}}) { // never below 512
    rendering.setRenderScale(c.scale);
    frames(1);
    const ShadowView& s = backend->views[0].shadow;
    ASSERT_TRUE(s.enabled);
    EXPECT_EQ(s.resolution, c.resolution) << c.scale;
    EXPECT_EQ(s.soft, c.soft) << c.scale;
  }
}

TEST_F(RenderFixture, SmokeNearlyFillingTheViewFadesAndIsLeftOut) {
  // The default camera's 60 degrees show 1.15 m of height a metre away: a 1 m puff
  // covers all of the view at 0.87 m, 60 % of it at 1.44 m.
  struct Case {
    float depth;
    float alpha; // negative: not drawn
  };
  // The view is about 6.9, 1.39 and 0.92 m high at these depths, so the puff covers 14 %, 72 % and
  // 108 % of it. At 72 %, a fade running from 60 % to 100 % leaves (100 - 72) / 40 = 0.7.
  for (const Case& c : {Case{6.0f, 1.0f}, Case{1.2f, 0.7f}, Case{0.8f, -1.0f}}) {
    ParticleSystem& p = particles(0, 10);
    p.transform().setPosition(camera->transform().position() + Vec3(0, 0, c.depth));
    p.startSize = 1.0f;
    // A point shape with no speed puts the one emitted particle exactly at the chosen depth.
    p.shape.type = EmitShape::point;
    p.emit(1);
    frames(1);
    const ViewPacket& v = backend->views[0];
    if (c.alpha < 0.0f) {
      EXPECT_TRUE(v.particleInstances.empty()) << c.depth;
    } else {
      ASSERT_EQ(v.particleInstances.size(), 1u) << c.depth;
      // Alpha sits in the top byte of the packed colour.
      EXPECT_NEAR(static_cast<float>(v.particleInstances[0].color >> 24) / 255.0f, c.alpha, 0.1f) << c.depth;
    }
    world.destroy(p.gameObject());
    frames(1);
  }
}

TEST_F(RenderFixture, CameraRendersIntoItsTextureOnDemandAndEveryFrame) {
  GameObject& thumbCam = world.createObject("thumbnail camera");
  Camera& thumb = thumbCam.addComponent<Camera>();
  thumb.targetTexture = std::make_shared<RenderTexture>(500, 500, 16);
  // Renders at once, outside any frame; the two frames that follow bring the count to 3.
  thumb.render();
  EXPECT_EQ(thumb.targetTexture->renderCount(), 1);
  frames(2);
  EXPECT_EQ(thumb.targetTexture->renderCount(), 3);
  // Textures first: their pictures may be shown by the screen camera.
  ASSERT_EQ(backend->views.size(), 2u);
  EXPECT_NE(backend->views[0].target, nullptr);
  EXPECT_EQ(backend->views[0].width, 500);
  EXPECT_EQ(backend->views[1].target, nullptr);
  EXPECT_EQ(thumb.targetTexture->depthBits(), 16);
}

// The untagged camera serves while nothing carries the tag, and does so again once the tagged one
// is destroyed.
TEST_F(RenderFixture, MainCameraPrefersTheTag) {
  EXPECT_EQ(rendering.mainCamera(), camera);
  GameObject& tagged = world.createObject("tagged");
  tagged.setTag("MainCamera");
  Camera& c = tagged.addComponent<Camera>();
  EXPECT_EQ(rendering.mainCamera(), &c);
  world.destroy(tagged);
  frames(1);
  EXPECT_EQ(rendering.mainCamera(), camera);
}

TEST_F(RenderFixture, RendererBoundsFollowTheMeshAndTheTransform) {
  GameObject& o = box("b", {3, 0, 0});
  o.transform().setLocalScale({2, 4, 2});
  Bounds b = o.getComponent<MeshRenderer>()->bounds();
  EXPECT_NEAR(b.center.x, 3.0f, 1e-5f);
  // A unit box has a half height of 0.5, times the scale of 4.
  EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
  // Vertices edited in place (bounds never recalculated) still count once marked.
  Mesh& mesh = *o.getComponent<MeshFilter>()->mesh;
  for (Vec3& v : mesh.vertices) v.y += 10.0f;
  mesh.markChanged();
  // The vertices moved up 10 in mesh space, and the scale of 4 makes that 40 in the world.
  EXPECT_NEAR(o.getComponent<MeshRenderer>()->bounds().center.y, 40.0f, 1e-4f);
}

TEST_F(RenderFixture, SettingsBelongToTheSceneThatSetThem) {
  world.sceneRegistry().add("foggy", [](World& w) { w.module<Rendering>().settings().fog = true; });
  // Sets nothing, so fog being off after this load shows that the foggy scene's settings were not
  // carried over.
  world.sceneRegistry().add("clear", [](World&) {});
  world.loadScene("foggy");
  frames(1);
  EXPECT_TRUE(rendering.settings().fog);
  world.loadScene("clear");
  frames(1);
  EXPECT_FALSE(rendering.settings().fog);
}

TEST_F(RenderFixture, PostProcessingNeedsALayerAndBlendsActiveVolumesByPriority) {
  GameObject& low = world.createObject("low");
  PostProcessVolume& a = low.addComponent<PostProcessVolume>();
  a.profile.vignette = {true, 0.2f, 0.4f, color::black};
  GameObject& high = world.createObject("high");
  PostProcessVolume& b = high.addComponent<PostProcessVolume>();
  // The higher priority is blended later, on top of the result of the other volume.
  b.priority = 1;
  b.weight = 0.5f;
  b.profile.vignette = {true, 0.6f, 0.4f, color::black};
  b.profile.bloom.enabled = true;
  frames(1);
  EXPECT_FALSE(backend->views[0].postProcessing) << "no layer on the camera";

  PostProcessLayer& layer = camera->gameObject().addComponent<PostProcessLayer>();
  frames(1);
  const ViewPacket& v = backend->views[0];
  ASSERT_TRUE(v.postProcessing);
  EXPECT_NEAR(v.post.vignette.intensity, 0.4f, 1e-5f); // 0.2 then halfway to 0.6
  EXPECT_TRUE(v.post.bloom.enabled);
  EXPECT_NEAR(v.post.bloom.intensity, 0.3f, 1e-5f); // from nothing halfway to 0.6

  high.setActive(false); // the way a quality index picks one volume
  frames(1);
  EXPECT_FALSE(backend->views[0].post.bloom.enabled);
  EXPECT_NEAR(backend->views[0].post.vignette.intensity, 0.2f, 1e-5f);
  layer.setEnabled(false);
  frames(1);
  EXPECT_FALSE(backend->views[0].postProcessing);
}

TEST_F(RenderFixture, CopiedComponentsStartFresh) {
  ParticleSystem& p = particles(60, 10);
  TrailRenderer& t = p.gameObject().addComponent<TrailRenderer>();
  frames(30);
  ASSERT_GT(p.particleCount(), 0);
  GameObject& copy = world.instantiate(p.gameObject());
  ParticleSystem* pc = copy.getComponent<ParticleSystem>();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(pc->particleCount(), 0);
  // Settings are copied while live particles and trail points are not.
  EXPECT_EQ(pc->rateOverTime, 60.0f);
  EXPECT_EQ(copy.getComponent<TrailRenderer>()->positionCount(), 0);
  frames(30);
  EXPECT_NEAR(pc->particleCount(), 30, 1);
  EXPECT_GT(t.positionCount(), 0);
  world.destroy(copy);
  frames(2);
  // The total must match the original system alone, so the destroyed copy no longer counts.
  EXPECT_EQ(rendering.lastFrameStats().particles, p.particleCount());
}

} // namespace
