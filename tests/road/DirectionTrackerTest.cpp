// Progress along a piece's node path.
#include "road/DirectionTracker.h"

#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace velora;
using engine::Vec3;

namespace {

struct PathFixture : ::testing::Test {
  testing_support::TestWorld world;
  DirectionTracker* tracker = nullptr;

  void Build(std::initializer_list<Vec3> nodes) {
    auto& piece = world.createObject("piece");
    auto& container = world.createObject("Path", &piece.transform());
    for (const Vec3& n : nodes) world.createObject("node", &container.transform()).transform().setLocalPosition(n);
    tracker = &piece.addComponent<DirectionTracker>();
    tracker->PointContainer = container;
  }
};

TEST_F(PathFixture, StraightTwoNodePath) {
  Build({{0, 0, 0}, {0, 0, 10}});
  struct Case {
    Vec3 p;
    float t;
  } cases[] = {
      {{0, 0, 5}, 0.5f},  // halfway
      {{3, 0, 5}, 0.5f},  // three units to the side: still halfway
      {{0, 0, -2}, 0.0f}, // before the start
      {{0, 0, 12}, 1.0f}, // past the end
      {{0, 0, 2.5f}, 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(tracker->GetT(c.p), c.t, 1e-5f) << c.p.x << "," << c.p.z;
}

TEST_F(PathFixture, ThreeNodePathIsContinuousAcrossTheBisectingPlane) {
  Build({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
  EXPECT_NEAR(tracker->GetT({0, 0, 10}), 0.5f, 1e-5f);
  EXPECT_NEAR(tracker->GetT({0, 0, 5}), 0.25f, 1e-5f);
  EXPECT_NEAR(tracker->GetT({5, 0, 15}), 0.75f, 1e-5f);
  // The bisecting plane at the middle node has normal (1, 0, 1 + sqrt 2) / |...|:
  // a point on the path's first leg just before it, one just after on the second.
  float before = tracker->GetT({0, 0, 9.9f});
  float after = tracker->GetT({0.1f, 0, 10.1f});
  EXPECT_LT(before, 0.5f);
  EXPECT_GT(before, 0.49f);
  EXPECT_GT(after, 0.5f);
  EXPECT_LT(after, 0.51f);
}

TEST_F(PathFixture, FollowsThePieceWhenItMoves) {
  Build({{0, 0, 0}, {0, 0, 10}});
  tracker->transform().setPositionAndRotation({100, 0, 0}, engine::math::euler(0, 90, 0));
  EXPECT_NEAR(tracker->GetT({105, 0, 0}), 0.5f, 1e-5f);
}

TEST_F(PathFixture, FewerThanTwoNodesGiveZero) {
  Build({{0, 0, 0}});
  EXPECT_EQ(tracker->GetT({0, 0, 5}), 0.0f);
  EXPECT_EQ(tracker->GetT({9, 9, 9}), 0.0f);
}

TEST(DirectionTracker, LinePlaneIntersection) {
  Vec3 p = DirectionTracker::GetLinePlaneIntersection({3, 0, 2}, {0, 0, 5}, {0, 0, 10}, {0, 0, 1});
  EXPECT_TRUE(engine::math::equal(p, Vec3(3, 0, 10)));
}

} // namespace
