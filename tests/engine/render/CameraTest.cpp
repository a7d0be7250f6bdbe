// Camera maths: projections, screen and world points, rays; the shadow fit.
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Rendering.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The portrait screen gives an aspect of 540 / 960 = 0.5625. As the camera is both moved and
// turned, maths that ignored its position or rotation would fail here.
struct CameraFixture : ::testing::Test {
  testing_support::TestWorld world;
  // Not owned: the component belongs to an object in world, so the pointer is good only as long as
  // that world.
  Camera* camera = nullptr;
  void SetUp() override {
    world.input().screenWidth = 540;
    world.input().screenHeight = 960;
    GameObject& o = world.createObject("camera");
    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({20, 30, 0});
    camera = &o.addComponent<Camera>();
  }
};

TEST_F(CameraFixture, ScreenPointsAndWorldPointsRoundTrip) {
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    // The centre, two opposite corners and an inner point, each at its own depth; z carries that
    // depth through both calls and must return with x and y.
    for (Vec3 s : {Vec3(270, 480, 10), Vec3(0, 0, 5), Vec3(540, 960, 50), Vec3(100, 800, 0.5f)}) {
      Vec3 w = camera->screenToWorldPoint(s);
      Vec3 back = camera->worldToScreenPoint(w);
      EXPECT_NEAR(back.x, s.x, 1e-2f) << ortho;
      EXPECT_NEAR(back.y, s.y, 1e-2f) << ortho;
      EXPECT_NEAR(back.z, s.z, 1e-3f) << ortho;
    }
  }
}

TEST_F(CameraFixture, ScreenCentreLooksForwardAndTheTopEdgeIsHalfTheFieldOfViewUp) {
  const Transform& t = camera->transform();
  Ray r = camera->screenPointToRay({270, 480});
  EXPECT_GT(glm::dot(r.direction, t.forward()), 0.9999f);
  // The ray starts on the near plane, not at the camera. Only at the centre, where it runs
  // straight ahead, does that distance equal nearClipPlane.
  EXPECT_NEAR(glm::distance(r.origin, t.position()), camera->nearClipPlane, 1e-4f);
  Ray top = camera->screenPointToRay({270, 960});
  // 30 degrees is half of a 60 degree vertical field of view. The fixture never sets one, so this
  // relies on the camera's default.
  EXPECT_NEAR(math::angle(top.direction, t.forward()), 30.0f, 1e-3f);
  EXPECT_GT(glm::dot(top.direction, t.up()), 0.0f) << "origin bottom-left: y grows upwards";
  Vec3 right = camera->screenToWorldPoint({540, 480, 1});
  EXPECT_GT(glm::dot(right - t.position(), t.right()), 0.0f);
}

TEST_F(CameraFixture, OrthographicSizeIsHalfTheVisibleHeight) {
  camera->orthographic = true;
  camera->orthographicSize = 6.5f;
  const Transform& t = camera->transform();
  Vec3 topEdge = t.position() + t.up() * 6.5f + t.forward() * 10.0f;
  EXPECT_NEAR(camera->worldToScreenPoint(topEdge).y, 960.0f, 1e-2f);
  // Half the width is half the height times the aspect: 6.5 x 0.5625 = 3.66 units. The 10 units of
  // depth must not shift the result in an orthographic view.
  Vec3 rightEdge = t.position() + t.right() * (6.5f * 540.0f / 960.0f) + t.forward() * 10.0f;
  EXPECT_NEAR(camera->worldToScreenPoint(rightEdge).x, 540.0f, 1e-2f);
  Ray r = camera->screenPointToRay({0, 0});
  EXPECT_GT(glm::dot(r.direction, t.forward()), 0.9999f) << "parallel rays";
}

TEST_F(CameraFixture, RenderTextureSetsTheAspect) {
  EXPECT_NEAR(camera->aspect(), 540.0f / 960.0f, 1e-6f);
  // The target's size replaces the screen's: 500 / 250 = 2.
  camera->targetTexture = std::make_shared<RenderTexture>(500, 250);
  EXPECT_EQ(camera->pixelWidth(), 500);
  EXPECT_NEAR(camera->aspect(), 2.0f, 1e-6f);
}

TEST_F(CameraFixture, ShadowMapCoversTheNearViewAndKeepsItsSizeAsTheCameraTurns) {
  GameObject& sun = world.createObject("sun");
  sun.transform().setEulerAngles({50, -30, 0});
  Light& light = sun.addComponent<Light>();
  Rendering& rendering = world.module<Rendering>();
  ShadowView a, b;
  ASSERT_TRUE(rendering.fitShadow(*camera, light, 1.0f, a));
  float reach = rendering.quality().shadowDistance;
  // The view volume is convex, so if its corners at the near plane and at the shadow distance fit
  // in the map, everything between them does too.
  for (float d : {camera->nearClipPlane, reach * 0.5f, reach})
    for (Vec2 s : {Vec2(0, 0), Vec2(540, 0), Vec2(0, 960), Vec2(540, 960)}) {
      Vec3 w = camera->screenToWorldPoint({s.x, s.y, d});
      Vec4 c = a.viewProjection * Vec4(w, 1.0f);
      EXPECT_LE(std::abs(c.x / c.w), 1.0001f);
      EXPECT_LE(std::abs(c.y / c.w), 1.0001f);
      EXPECT_LE(std::abs(c.z / c.w), 1.0001f);
    }
  // Only the rotation changes between the two fits. A box drawn tightly around the turned view
  // would grow or shrink with the angle, and the texel size with it.
  camera->transform().setEulerAngles({35, 120, 0});
  ASSERT_TRUE(rendering.fitShadow(*camera, light, 1.0f, b));
  EXPECT_FLOAT_EQ(a.texelSize, b.texelSize) << "a map that changes size swims";
}

} // namespace
