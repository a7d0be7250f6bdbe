// Renderers telling their objects when they come into and leave the cameras'
// view, headless: the front end culls for the components that listen, with the
// null back end too, and for nobody when none does.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Writes "+" for each became-visible and "-" for each became-invisible.
struct VisibilityLog : Component {
  std::string seen;
  std::function<void()> onVisible;
  void onBecameVisible() override {
    seen += '+';
    if (onVisible) onVisible();
  }
  void onBecameInvisible() override { seen += '-'; }
};

struct VisibilityFixture : ::testing::Test {
  testing_support::TestWorld world;

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  /// A camera at the origin looking along +z, or the other way.
  Camera& camera(bool towards) {
    GameObject& o = world.createObject("camera");
    o.transform().setEulerAngles(Vec3(0.0f, towards ? 0.0f : 180.0f, 0.0f));
    return o.addComponent<Camera>();
  }
  static void look(Camera& c, bool towards) {
    c.transform().setEulerAngles(Vec3(0.0f, towards ? 0.0f : 180.0f, 0.0f));
  }
  /// A box 10 m ahead of the cameras, with a log of its visibility.
  VisibilityLog& box(const Vec3& at = Vec3(0.0f, 0.0f, 10.0f)) {
    MeshBuilder b;
    b.box(Vec3(0.0f), Vec3(1.0f), color::white);
    GameObject& o = world.createObject("box");
    o.transform().setPosition(at);
    o.addComponent<MeshFilter>().mesh = b.build("box");
    o.addComponent<MeshRenderer>();
    return o.addComponent<VisibilityLog>();
  }
};

TEST_F(VisibilityFixture, ACameraTurningTowardsAndAwayRaisesEachChangeOnce) {
  Camera& cam = camera(false);
  VisibilityLog& log = box();
  auto& renderer = *log.getComponent<MeshRenderer>();
  frames(3);
  EXPECT_EQ(log.seen, "") << "never seen: nothing to say";

  look(cam, true);
  frames(1);
  EXPECT_EQ(log.seen, "+") << "in the frame it is first drawn";
  EXPECT_TRUE(renderer.isVisible());
  frames(5);
  EXPECT_EQ(log.seen, "+");

  look(cam, false);
  frames(5);
  EXPECT_EQ(log.seen, "+-");
  EXPECT_FALSE(renderer.isVisible());
  look(cam, true);
  frames(1);
  EXPECT_EQ(log.seen, "+-+");
}

TEST_F(VisibilityFixture, VisibleWhileAnyCameraSeesIt) {
  Camera& front = camera(true);
  Camera& back = camera(false);
  VisibilityLog& log = box();
  frames(1);
  EXPECT_EQ(log.seen, "+");

  look(back, true);
  look(front, false);
  frames(2);
  EXPECT_EQ(log.seen, "+") << "handed from one camera to the other without a gap";

  back.cullingMask = ~(1u << log.gameObject().layer());
  frames(1);
  EXPECT_EQ(log.seen, "+-") << "a camera that does not draw its layer does not see it";
  back.cullingMask = ~0u;
  frames(1);
  back.setEnabled(false);
  frames(1);
  EXPECT_EQ(log.seen, "+-+-") << "a disabled camera sees nothing";
}

TEST_F(VisibilityFixture, ARendererThatStopsDrawingBecomesInvisible) {
  camera(true);
  VisibilityLog& log = box();
  auto& renderer = *log.getComponent<MeshRenderer>();
  frames(1);
  renderer.setEnabled(false);
  frames(1);
  EXPECT_EQ(log.seen, "+-");
  renderer.setEnabled(true);
  frames(1);
  EXPECT_EQ(log.seen, "+-+");

  // Off and on again before the next picture: both halves arrive, in order.
  renderer.setEnabled(false);
  renderer.setEnabled(true);
  frames(1);
  EXPECT_EQ(log.seen, "+-+-+");

  log.setEnabled(false);
  renderer.setEnabled(false);
  frames(1);
  EXPECT_EQ(log.seen, "+-+-+") << "a disabled component hears nothing";

  renderer.setEnabled(true);
  world.destroy(renderer.gameObject());
  frames(2); // destroyed while visible: nothing is called on what is gone
}

TEST_F(VisibilityFixture, ACallbackMayChangeWhatIsDrawn) {
  camera(true);
  VisibilityLog& first = box(Vec3(-1.0f, 0.0f, 10.0f));
  VisibilityLog* second = nullptr;
  first.onVisible = [&] {
    // New renderers, and one going away, while the changes are being told.
    for (int i = 0; i < 8; ++i) second = &box(Vec3(1.0f, 0.0f, 10.0f + static_cast<float>(i)));
    first.getComponent<MeshRenderer>()->setEnabled(false);
    first.onVisible = nullptr;
  };
  frames(1);
  EXPECT_EQ(first.seen, "+");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->seen, "") << "created after this frame's views were built";
  frames(1);
  EXPECT_EQ(first.seen, "+-");
  EXPECT_EQ(second->seen, "+");
}

TEST_F(VisibilityFixture, HeadlessTheCamerasAreCulledOnlyWhileSomethingListens) {
  Rendering& rendering = world.module<Rendering>();
  camera(true);
  MeshBuilder b;
  b.box(Vec3(0.0f), Vec3(1.0f), color::white);
  GameObject& plain = world.createObject("plain box");
  plain.transform().setPosition(Vec3(0.0f, 0.0f, 10.0f));
  plain.addComponent<MeshFilter>().mesh = b.build("plain");
  plain.addComponent<MeshRenderer>();
  frames(2);
  EXPECT_EQ(rendering.lastFrameStats().views, 0) << "nobody asks what is in view";

  VisibilityLog& log = box();
  frames(1);
  EXPECT_EQ(rendering.lastFrameStats().views, 1);
  EXPECT_EQ(log.seen, "+");

  world.destroy(log); // the listener goes, its renderer stays
  frames(2);
  EXPECT_EQ(rendering.lastFrameStats().views, 0);
  VisibilityLog& again = plain.addComponent<VisibilityLog>();
  frames(1);
  EXPECT_EQ(again.seen, "+") << "culling resumes for a listener that comes later";
}

} // namespace
