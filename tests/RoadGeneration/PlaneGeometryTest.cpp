// Poses, intervals, hulls and the separating-axis overlap test on the ground plane.
#include "RoadGeneration/ConvexHullUtility2D.h"
#include "RoadGeneration/ConvexShape2D.h"
#include "RoadGeneration/FloatRange.h"
#include "RoadGeneration/Layer.h"
#include "RoadGeneration/MeshGeneratorUtility.h"
#include "RoadGeneration/TransformData.h"
#include "RoadGeneration/TransformExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velora;
using engine::Vec2;
using engine::Vec3;

namespace {

// Corners run counter-clockwise from min, the lower left one.
std::vector<Vec2> Square(Vec2 min, float size) {
  return {min, min + Vec2(size, 0), min + Vec2(size, size), min + Vec2(0, size)};
}

// Bounds given in the wrong order are swapped, which is why (1, 2) and (2, 1) must be equal and
// hash alike. Ranges meeting exactly at 1 overlap, while a gap of 0.0001 separates them.
TEST(FloatRange, OrdersItsBoundsAndTouchingOverlaps) {
  FloatRange r(5, 2);
  EXPECT_EQ(r.Min(), 2);
  EXPECT_EQ(r.Max(), 5);
  EXPECT_TRUE(FloatRange(0, 1).DoesOverlapWith(FloatRange(1, 2)));
  EXPECT_TRUE(FloatRange(1, 2).DoesOverlapWith(FloatRange(0, 1)));
  EXPECT_FALSE(FloatRange(0, 1).DoesOverlapWith(FloatRange(1.0001f, 2)));
  EXPECT_EQ(FloatRange(1, 2), FloatRange(2, 1));
  EXPECT_EQ(FloatRange(1, 2).GetHashCode(), FloatRange(2, 1).GetHashCode());
}

// Eight points collapse to four corners. Opposite sides are parallel and need only one axis
// between them, so four edges leave two axes: one perpendicular to the bottom edge, then one
// perpendicular to the right edge.
TEST(ConvexHull, BoxWithDoubledCornersHasFourCornersAndTwoAxes) {
  // A box mesh seen from above: every ground corner twice (top and bottom vertex).
  std::vector<Vec2> box;
  for (Vec2 c : {Vec2(0, 0), Vec2(4, 0), Vec2(4, 2), Vec2(0, 2)}) box.insert(box.end(), {c, c});
  auto hull = ConvexHullUtility2D::GetConvexHull(box);
  ASSERT_EQ(hull.size(), 4u);
  // Counter-clockwise from the leftmost-lowest corner, closed.
  EXPECT_EQ(hull[0].first, Vec2(0, 0));
  EXPECT_EQ(hull[0].second, Vec2(4, 0));
  EXPECT_EQ(hull[1].second, Vec2(4, 2));
  EXPECT_EQ(hull[3].second, Vec2(0, 0));
  EXPECT_EQ(ConvexHullUtility2D::GetConvexHullTangents(box).size(), 2u);
  auto axes = ConvexHullUtility2D::GetConvexHullAxes(box);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_TRUE(engine::math::equal(axes[0], Vec2(0, 1)));
  EXPECT_TRUE(engine::math::equal(axes[1], Vec2(1, 0)));
}

// (2, 0) lies on the bottom edge and (2, 1) inside, so only (0, 0), (4, 0) and (2, 4) remain. No
// two sides are parallel, hence three axes, each of unit length.
TEST(ConvexHull, CollinearAndInnerPointsAreNotCorners) {
  // A triangle with a point on an edge, one inside and a repeat of a corner.
  std::vector<Vec2> points{{0, 0}, {2, 0}, {4, 0}, {2, 4}, {2, 1}, {4, 0}};
  EXPECT_EQ(ConvexHullUtility2D::GetConvexHull(points).size(), 3u);
  auto axes = ConvexHullUtility2D::GetConvexHullAxes(points);
  ASSERT_EQ(axes.size(), 3u);
  for (Vec2 a : axes) EXPECT_NEAR(glm::length(a), 1.0f, 1e-6f);
}

// Rotating by 0.3 radians brings rounding into the coordinates, so opposite sides may not be
// parallel to the last bit. Finding parallel edges must tolerate that, or more than two axes would
// remain.
TEST(ConvexHull, RotatedRectangleStillHasTwoAxes) {
  const float c = std::cos(0.3f), s = std::sin(0.3f);
  std::vector<Vec2> rect;
  for (Vec2 p : {Vec2(0, 0), Vec2(6, 0), Vec2(6, 2), Vec2(0, 2)}) rect.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
  EXPECT_EQ(ConvexHullUtility2D::GetConvexHullAxes(rect).size(), 2u);
}

// Two points or one give an empty hull and no axes rather than an error. GetEdges simply joins the
// points as given and closes the loop, so three points make three edges.
TEST(ConvexHull, FewerThanThreePointsHaveNoHull) {
  EXPECT_TRUE(ConvexHullUtility2D::GetConvexHull({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(ConvexHullUtility2D::GetConvexHullAxes({{0, 0}}).empty());
  EXPECT_EQ(ConvexHullUtility2D::GetEdges({{0, 0}, {1, 0}, {1, 1}}).size(), 3u);
  EXPECT_TRUE(ConvexHullUtility2D::GetEdges({}).empty());
}

// Two points share the smallest x of 0, and the lower y of 1 decides. Three points on one line
// must not count as a counter-clockwise turn, which keeps points along an edge out of the hull.
TEST(ConvexHull, PivotIsLeftmostThenLowest) {
  EXPECT_EQ(ConvexHullUtility2D::FindLeftmostPoint(std::vector<Vec2>{{1, 5}, {0, 3}, {0, 1}, {2, 0}}), Vec2(0, 1));
  EXPECT_TRUE(ConvexHullUtility2D::IsCounterClockwise({0, 0}, {1, 0}, {1, 1}));
  EXPECT_FALSE(ConvexHullUtility2D::IsCounterClockwise({0, 0}, {1, 0}, {2, 0})); // collinear is not a turn
}

// One row of the table below: two vertex lists, the expected answer, and a description that is
// printed when the check fails.
struct OverlapCase {
  const char* what;
  std::vector<Vec2> a, b;
  bool overlap;
};

class ConvexShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Checks both directions, because the answer must not depend on which shape is asked.
TEST_P(ConvexShapeOverlap, SeparatingAxisTest) {
  const OverlapCase& c = GetParam();
  ConvexShape2D a(c.a), b(c.b);
  EXPECT_EQ(a.DoesOverlapWith(b), c.overlap) << c.what;
  EXPECT_EQ(b.DoesOverlapWith(a), c.overlap) << c.what << " (swapped)";
}

// The two rotated squares are told apart on the diagonal, by x + y. The unit square reaches 2 at
// its corner (1, 1). The first rotated square begins at 0.7 + 1.4 = 2.1 and is separate; the
// second begins at 0.4 + 1.1 = 1.5 and overlaps. Leaving out the rotated shape's own axes would
// report the first pair as overlapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvexShapeOverlap,
    ::testing::Values(
        OverlapCase{"squares sharing an edge touch, which counts", Square({0, 0}, 1), Square({1, 0}, 1), true},
        OverlapCase{"squares 0.001 apart", Square({0, 0}, 1), Square({1.001f, 0}, 1), false},
        OverlapCase{"nested squares", Square({0, 0}, 4), Square({1, 1}, 1), true},
        // Overlapping on both coordinate axes, separated only along the diagonal.
        OverlapCase{"rotated square beside the unit square", Square({0, 0}, 1),
                    {{0.7f, 1.4f}, {1.4f, 0.7f}, {2.1f, 1.4f}, {1.4f, 2.1f}}, false},
        OverlapCase{"rotated square over the unit square's corner", Square({0, 0}, 1),
                    {{0.4f, 1.1f}, {1.1f, 0.4f}, {1.8f, 1.1f}, {1.1f, 1.8f}}, true},
        // A shape without axes is still tested on the other's.
        OverlapCase{"a point inside a square", Square({0, 0}, 2), {{1, 1}}, true},
        OverlapCase{"a point outside a square", Square({0, 0}, 2), {{3, 1}}, false},
        OverlapCase{"a segment crossing a square", Square({0, 0}, 2), {{-1, 1}, {3, 1}}, true},
        OverlapCase{"no vertices overlap everything", Square({0, 0}, 1), {}, true}));

// The vertex (5, 5) has a dot product of 10 with the axis (2, 0), and dividing by the length 2
// gives 5. Without vertices the range is infinite both ways, which is why an empty shape overlaps
// everything.
TEST(ConvexShape2D, ProjectionCoversEveryVertex) {
  ConvexShape2D s({{0, 0}, {2, 0}, {2, 1}, {5, 5}, {3, 3}});
  FloatRange r = s.GetProjection({2, 0}); // divided by the axis length
  EXPECT_FLOAT_EQ(r.Min(), 0);
  EXPECT_FLOAT_EQ(r.Max(), 5);
  FloatRange none = ConvexShape2D(std::vector<Vec2>{}).GetProjection({1, 0});
  EXPECT_EQ(none.Min(), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(none.Max(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(ConvexShape2D(std::vector<Vec2>{}).DoesOverlapWith(ConvexShape2D({{9, 9}})));
}

// Setting 0 or 32 is ignored and the earlier index 3 stays. Index 8 gives the mask 1 << 8 = 256. A
// default Layer still has mask 1, the bit of layer 0, although Set does not accept that index.
TEST(Layer, SetKeepsOnlyLayersOneToThirtyOne) {
  Layer layer(3);
  layer.Set(0);
  EXPECT_EQ(layer.LayerIndex(), 3);
  layer.Set(32);
  EXPECT_EQ(layer.LayerIndex(), 3);
  layer.Set(8);
  EXPECT_EQ(layer.Mask(), 256);
  EXPECT_EQ(Layer().Mask(), 1);
}

// The second check fixes the order of operations: scale turns (0, 0, 1) into (0, 0, 2), then comes
// the rotation, then the position.
TEST(TransformData, PointsRoundTripThroughAPose) {
  TransformData pose({1, 2, 3}, engine::math::euler(10, 70, 5), {2, 2, 2});
  Vec3 p(4, -1, 7);
  EXPECT_TRUE(engine::math::equal(pose.InverseTransformPoint(pose.TransformPoint(p)), p));
  EXPECT_TRUE(engine::math::equal(pose.TransformPoint(Vec3(0, 0, 1)), Vec3(1, 2, 3) + pose.Rotation * Vec3(0, 0, 2)));
}

// The capture stands before the calls so that it sees their output; with unit scale the inverse
// must not log a thing.
TEST(TransformData, InverseOfAPoseByItselfIsTheIdentity) {
  engine::LogCapture log;
  TransformData pose({5, 0, -3}, engine::math::euler(0, 135, 0), {1, 1, 1});
  TransformData self = pose.InverseTransformPoint(pose);
  EXPECT_TRUE(self.Equals(TransformData({0, 0, 0}, engine::math::identity(), {1, 1, 1})));
  EXPECT_TRUE(log.lines().empty());
  // A pose's child and back again.
  TransformData child({0, 0, 4}, engine::math::euler(0, 90, 0), {1, 1, 1});
  EXPECT_TRUE(pose.InverseTransformPoint(pose.TransformPoint(child)).Equals(child));
}

// The warning does not stop the calculation: position 4 divided by scale 2 gives 2, and scale 1
// divided by 2 gives 0.5.
TEST(TransformData, InverseWithScaleWarnsAndStillComputes) {
  engine::LogCapture log;
  TransformData scaled({0, 0, 0}, engine::math::identity(), {2, 2, 2});
  TransformData r = scaled.InverseTransformPoint(TransformData({4, 0, 0}, engine::math::identity(), {1, 1, 1}));
  EXPECT_TRUE(log.contains("TransformData.InverseTransformPoint does not work when scale is not one!",
                           engine::LogLevel::warning));
  EXPECT_TRUE(engine::math::equal(r.Position, Vec3(2, 0, 0)));
  EXPECT_TRUE(engine::math::equal(r.Scale, Vec3(0.5f)));
}

// Under a parent scaled by 4, a global scale of 2 needs a local scale of 2 / 4 = 0.5. The earlier
// local scale of 9 must have no influence.
TEST(TransformExtensions, SetGlobalScaleCompensatesForTheParent) {
  testing_support::TestWorld world;
  auto& parent = world.createObject("parent");
  parent.transform().setLocalScale({4, 4, 4});
  auto& child = world.createObject("child", &parent.transform());
  child.transform().setLocalScale({9, 9, 9});
  TransformExtensions::SetGlobalScale(child.transform(), {2, 2, 2});
  EXPECT_TRUE(engine::math::equal(child.transform().localScale(), Vec3(0.5f)));
  EXPECT_TRUE(engine::math::equal(child.transform().lossyScale(), Vec3(2.0f)));
}

// The argument is the cube's centre, so vertex 6 lies half a unit beyond it on every axis. Six
// faces of two triangles make the twelve.
TEST(MeshGeneratorUtility, UnitCubeFacesOutward) {
  engine::MeshPtr cube = MeshGeneratorUtility::GenerateUnitCubeMesh({1, 2, 3});
  ASSERT_EQ(cube->vertices.size(), 8u);
  ASSERT_EQ(cube->triangleCount(), 12u);
  EXPECT_EQ(cube->vertices[6], Vec3(1.5f, 2.5f, 3.5f));
  EXPECT_TRUE(engine::math::equal(cube->bounds.center, Vec3(1, 2, 3)));
  for (std::size_t t = 0; t < cube->indices.size(); t += 3) {
    Vec3 a = cube->vertices[cube->indices[t]], b = cube->vertices[cube->indices[t + 1]],
         c = cube->vertices[cube->indices[t + 2]];
    // The line from the cube's centre to the triangle's centre points outward. The cross product,
    // taken with the edge to c first, must agree with it; swapping two indices of a triangle would
    // flip the sign and fail the check.
    Vec3 outward = (a + b + c) / 3.0f - Vec3(1, 2, 3);
    EXPECT_GT(glm::dot(glm::cross(c - a, b - a), outward), 0.0f) << "triangle " << t / 3;
  }
}

} // namespace
