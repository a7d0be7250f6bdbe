// The chase camera in the drive scenes: at the start of a run it stands behind the
// car and in front of the rear barrier, whatever the camera-position setting; and
// the frames the screenshots show find the car mid-drift in the picture.
#include "app/SystemsFixture.h"

#include "content/Content.h"
#include "content/cars/Autopilot.h"
#include "content/common/LaunchOptions.h"
#include "content/look/ChaseFraming.h"

#include "car/CarController.h"
#include "inventory/GameSettings.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

struct DriveWorld {
  testing_support::SystemsWorld systems;
  World& world = systems.world();
  explicit DriveWorld(std::uint64_t seed) {
    content::registerScenes(world.sceneRegistry());
    world.addModule(std::make_unique<content::LaunchOptions>()).seed = seed;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  velora::CarController& car() { return *world.findObjectOfType<velora::CarController>(); }
  Camera& camera() { return *world.findWithTag("MainCamera")->getComponent<Camera>(); }
  /// The car's centre in the picture: (0, 0) bottom-left, (1, 1) top-right; z in front.
  Vec3 carInView() { return camera().worldToViewportPoint(car().transform().position()); }
};

class RunStart : public ::testing::TestWithParam<int> {};

TEST_P(RunStart, CameraStandsBehindTheCarAndInFrontOfTheRearBarrier) {
  DriveWorld d(9);
  d.systems.system<velora::GameSettings>().cameraModeIndex = GetParam();
  ASSERT_TRUE(d.world.loadScene("drive"));
  for (int frame = 1; frame <= 30; ++frame) {
    d.run(1); // the first frame loads the scene
    auto* generator = d.world.findObjectOfType<velora::RoadGenerator>();
    ASSERT_TRUE(generator && !generator->_rearBarriers.empty());
    const Transform& barrier = generator->_rearBarriers[0].Barrier->transform();
    const Vec3 eye = d.camera().transform().position();
    EXPECT_GT(barrier.inverseTransformPoint(eye).z, 0.3f) << "frame " << frame << ": in or behind the barrier";
    const Transform& car = d.car().transform();
    EXPECT_GT(math::dot(car.position() - eye, car.forward()), 2.0f) << "frame " << frame << ": behind the car";
    const Vec3 seen = d.carInView();
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.3f) << "frame " << frame;
    EXPECT_NEAR(seen.y, 0.5f, 0.35f) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(CameraPositions, RunStart, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string(p.param == 0 ? "normal" : p.param == 1 ? "far" : "chase");
                         });

/// The frames the screenshots of a drift are taken at, with their seed.
struct DriftShot {
  const char* scene;
  int frame;
};
constexpr std::uint64_t kDriftSeed = 4;
const DriftShot kDriftShots[] = {{"cruise-forest", 425}, {"cruise-tokyo2", 258}};

TEST(DriftShots, TheCarIsMidDriftAndInThePicture) {
  for (const DriftShot& shot : kDriftShots) {
    DriveWorld d(kDriftSeed);
    ASSERT_TRUE(d.world.loadScene(shot.scene));
    d.run(shot.frame);
    EXPECT_GT(std::abs(d.car().GetVelocityAngleSigned()) * math::kRad2Deg, 15.0f) << shot.scene;
    EXPECT_GT(math::magnitude(d.car().GetVelocity()), 20.0f) << shot.scene;
    const Vec3 seen = d.carInView();
    EXPECT_GT(seen.z, 3.0f) << shot.scene;
    EXPECT_NEAR(seen.x, 0.5f, 0.3f) << shot.scene;
    EXPECT_NEAR(seen.y, 0.45f, 0.3f) << shot.scene;
  }
}

} // namespace

namespace {

TEST(ChaseFraming, ATallScreenShowsTheCarLowerAndTheCameraNeverChangesTheRun) {
  // The autopilot on the forest, seen on a phone held upright and on a wide screen,
  // and upright once more with the wide screen's framing.
  struct Seen {
    Vec3 inView, position, velocity;
  };
  auto drive = [](int width, int height, bool wideFraming) {
    DriveWorld d(5);
    d.world.findModule<content::LaunchOptions>()->autopilot = content::AutopilotSkill::skilled();
    d.world.input().screenWidth = width;
    d.world.input().screenHeight = height;
    EXPECT_TRUE(d.world.loadScene("forest"));
    d.run(1);
    auto* framing = d.world.findObjectOfType<content::ChaseFraming>();
    EXPECT_NE(framing, nullptr);
    if (framing && wideFraming) framing->portrait = framing->landscape;
    d.run(240); // on the first straight, under way
    return Seen{d.carInView(), d.car().transform().position(), d.car().GetVelocity()};
  };
  const Seen tall = drive(540, 960, false), wide = drive(1280, 720, false), tallFramedWide = drive(540, 960, true);
  EXPECT_LT(tall.inView.y, wide.inView.y - 0.05f) << "lower in the tall picture, with more road above it";
  EXPECT_LT(tall.inView.y, tallFramedWide.inView.y - 0.05f);
  EXPECT_GT(tall.inView.y, 0.15f) << "and still well inside it";
  EXPECT_NEAR(tall.inView.x, 0.5f, 0.2f);
  // The camera only watches: framed either way, the car is where it would be.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tall.position[i], tallFramedWide.position[i]);
    EXPECT_EQ(tall.velocity[i], tallFramedWide.velocity[i]);
  }
}

} // namespace
