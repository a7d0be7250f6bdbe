// The game's road piece templates: what every piece carries, how pieces join, and
// that mirrored pieces still face outward.
#include "RoadGeneration/TestRoadPieces.h"

#include "car/RoadProperties.h"
#include "content/GameLayers.h"
#include "content/road/RoadPieces.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace velora;
using namespace roadtest;

namespace {

struct PiecesFixture : ::testing::Test, RoadWorld {
  std::vector<VeloraRoadSection*> pieces = content::BuildRoadPieceTemplates(world, &templates.transform());

  /// Lays the prototypes named by index, in order, as preset pieces.
  ScriptedRoadGenerator& Lay(const std::vector<int>& prototypeIndices) {
    return MakeGenerator<ScriptedRoadGenerator>({pieces.begin(), pieces.end()}, [&](auto& g) {
      for (int i : prototypeIndices) g.piecesToPlaceFirst.push_back({i % 2 == 1, i / 2});
    });
  }
  static engine::GameObject* ChildNamed(RoadSection& s, const char* name) {
    engine::Transform* t = s.transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(PiecesFixture, EveryTemplateCarriesWhatTheRoadNeeds) {
  ASSERT_EQ(pieces.size(), 8u);
  for (VeloraRoadSection* t : pieces) {
    SCOPED_TRACE(t->gameObject().name());
    EXPECT_FALSE(t->gameObject().activeSelf());
    ASSERT_TRUE(t->_startPoint && t->_endPoint && t->_boundingMesh && t->_directionTracker && t->safeStartPosition);
    EXPECT_GE(t->_directionTracker->PointContainer->transform().childCount(), 2u);
    for (const char* name : {"Road", "Verge", "Walls"}) {
      engine::GameObject* part = ChildNamed(*t, name);
      ASSERT_NE(part, nullptr) << name;
      EXPECT_NE(part->getComponent<engine::MeshCollider>(), nullptr) << name;
      const auto* mesh = part->getComponent<engine::MeshFilter>()->mesh.get();
      EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << name;
      EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << name;
    }
    EXPECT_EQ(ChildNamed(*t, "Road")->getComponent<RoadProperties>()->surfaceType, SurfaceType::tarmac);
    EXPECT_EQ(ChildNamed(*t, "Road")->layer(), content::kLayerRoad);
    EXPECT_NE(ChildNamed(*t, "Verge")->getComponent<RoadProperties>(), nullptr);
    EXPECT_EQ(ChildNamed(*t, "Walls")->layer(), content::kLayerWalls);
    EXPECT_EQ(ChildNamed(*t, "Walls")->getComponent<RoadProperties>(), nullptr);
  }
  EXPECT_EQ(ChildNamed(*pieces[7], "Dirt")->getComponent<RoadProperties>()->surfaceType, SurfaceType::dirt);
  // Some type may always be chosen.
  EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](auto* t) { return t->MinNForSpawn == 0; }));
}

TEST_F(PiecesFixture, FootprintsAreSmallConvexShapesThatNeverReachTheJoints) {
  auto& g = Lay({});
  for (auto& p : g.prototypes) {
    SCOPED_TRACE(p->gameObject().name());
    const RoadSectionShape& a = p->GetShape();
    // Few corners keep the overlap test cheap (and fit Box2D's eight-vertex polygons).
    ConvexHullUtility2D::Workspace ws;
    ConvexHullUtility2D::GetConvexHullCorners(a.Topology().GetVertices(), ws);
    EXPECT_LE(ws.hull.size(), 8u);
    // Whatever comes next, neighbours' footprints do not touch.
    RoadSectionShape placed = a.GetTranslatedCopy(TransformData());
    for (auto& q : g.prototypes) {
      RoadSectionShape next = q->GetShape().GetTranslatedCopy(placed.End);
      EXPECT_FALSE(next.DoesOverlapWith(placed)) << "followed by " << q->gameObject().name();
    }
  }
}

TEST_F(PiecesFixture, ConsecutivePiecesJoinWithoutSeamsOrSteps) {
  // Every ordered pair of the sixteen prototypes (plain and mirrored), end to end.
  std::vector<int> order;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) order.insert(order.end(), {i, j});
  auto& g = Lay(order);
  ASSERT_EQ(g.currentPieces.size(), order.size());
  auto worldVertices = [](RoadSection& piece, const char* part, const TransformData& joint) {
    std::vector<engine::Vec3> out;
    engine::GameObject* o = ChildNamed(piece, part);
    const auto& m = *o->getComponent<engine::MeshFilter>()->mesh;
    const engine::Vec3 forward = joint.Rotation * engine::Vec3(0, 0, 1);
    for (const engine::Vec3& v : m.vertices) {
      engine::Vec3 w = o->transform().transformPoint(v);
      // On the joint's plane and across the road from it (a hairpin's far end shares the plane).
      if (std::abs(glm::dot(w - joint.Position, forward)) < 1e-3f && glm::distance(w, joint.Position) < 8.0f)
        out.push_back(w);
    }
    return out;
  };
  float worst = 0.0f;
  for (std::size_t i = 1; i < g.currentPieces.size(); ++i) {
    RoadSection& a = Laid(g, i - 1);
    RoadSection& b = Laid(g, i);
    const TransformData& joint = b.GetShape().Start;
    ASSERT_LT(glm::distance(a.GetShape().End.Position, joint.Position), 1e-3f);
    for (const char* part : {"Road", "Verge", "Walls"}) {
      std::vector<engine::Vec3> ends = worldVertices(a, part, joint), starts = worldVertices(b, part, joint);
      ASSERT_FALSE(starts.empty()) << part;
      ASSERT_EQ(ends.size(), starts.size()) << part << " between " << a.gameObject().name() << " and "
                                            << b.gameObject().name();
      for (const engine::Vec3& s : starts) {
        float nearest = 1e9f;
        for (const engine::Vec3& e : ends) nearest = std::min(nearest, glm::distance(s, e));
        worst = std::max(worst, nearest);
      }
    }
    // The road surface is level across the joint: no step a wheel could catch on.
    for (const engine::Vec3& s : worldVertices(b, "Road", joint)) EXPECT_NEAR(s.y, joint.Position.y, 1e-3f);
  }
  EXPECT_LT(worst, 2e-3f) << "largest gap at a joint, m";
}

TEST_F(PiecesFixture, MirroredPiecesFaceOutward) {
  auto& g = Lay({7, 9, 11}); // mirrored tight curve, S-bend and hairpin
  for (std::size_t i = 0; i < g.currentPieces.size(); ++i) {
    RoadSection& piece = Laid(g, i);
    SCOPED_TRACE(piece.gameObject().name());
    ASSERT_TRUE(piece.IsFlipped);
    engine::GameObject* road = ChildNamed(piece, "Road");
    const engine::Mat4& m = road->transform().localToWorldMatrix();
    ASSERT_LT(glm::determinant(glm::mat3(m)), 0.0f);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto& mesh = *road->getComponent<engine::MeshFilter>()->mesh;
    for (const engine::Vec3& n : mesh.normals) EXPECT_GT(glm::normalize(normalMatrix * n).y, 0.99f);
    // Drawn under the mirror, triangles flip their winding (as renderers do for a
    // negative determinant) and then face up again.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      engine::Vec3 a = road->transform().transformPoint(mesh.vertices[mesh.indices[t]]);
      engine::Vec3 b = road->transform().transformPoint(mesh.vertices[mesh.indices[t + 1]]);
      engine::Vec3 c = road->transform().transformPoint(mesh.vertices[mesh.indices[t + 2]]);
      ASSERT_LT(glm::cross(c - a, b - a).y, 0.0f); // inward as raw world triangles...
    }
    // ...and the mesh collider, which takes the mirror into account, is hit from above.
    const engine::Vec3 over = piece.GetShape().Start.Position + piece.GetShape().Start.Rotation * engine::Vec3(0, 0, 3);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.module<engine::PhysicsWorld>().raycast(over + engine::Vec3(0, 2, 0), {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(&hit.collider->gameObject(), road);
    EXPECT_GT(hit.normal.y, 0.99f);
  }
}

TEST_F(PiecesFixture, PathRunsFromJointToJointAndSafeStartIsOnTheRoad) {
  auto& g = Lay({0, 5, 10, 13});
  for (std::size_t i = 0; i < g.currentPieces.size(); ++i) {
    auto& piece = dynamic_cast<VeloraRoadSection&>(Laid(g, i));
    SCOPED_TRACE(piece.gameObject().name());
    const RoadSectionShape& shape = piece.GetShape();
    EXPECT_NEAR(piece.GetT(shape.Start.Position), 0.0f, 1e-4f);
    EXPECT_NEAR(piece.GetT(shape.End.Position), 1.0f, 1e-4f);
    EXPECT_TRUE(piece.IsGoingForward(shape.Start.Position, shape.Start.Rotation * engine::Vec3(0, 0, 1)));
    EXPECT_FALSE(piece.IsGoingForward(shape.End.Position - shape.End.Rotation * engine::Vec3(0, 0, 3),
                                      shape.End.Rotation * engine::Vec3(0, 0, -1)));
    const engine::Vec3 safe = piece.GetSafeStartPosition();
    EXPECT_GT(piece.GetT(safe), 0.0f);
    EXPECT_LT(piece.GetT(safe), 0.5f);
    // Heading along the road there, even on a mirrored piece.
    const engine::Vec3 along = piece.GetSafeStartRotation() * engine::Vec3(0, 0, 1);
    EXPECT_TRUE(piece.IsGoingForward(safe, along));
  }
}

TEST_F(PiecesFixture, RearBarrierClosesTheRoad) {
  engine::GameObject& barrier = content::BuildRearBarrier(world, nullptr);
  auto& physics = world.module<engine::PhysicsWorld>();
  engine::RaycastHit hit;
  // Across the whole width between the walls, just behind the origin.
  for (float x : {-6.0f, 0.0f, 6.0f}) {
    ASSERT_TRUE(physics.raycast({x, 1, -5}, {0, 0, 1}, hit, 10.0f)) << x;
    EXPECT_EQ(hit.collider->gameObject().layer(), content::kLayerWalls);
    EXPECT_TRUE(hit.collider->transform().isChildOf(barrier.transform()));
    EXPECT_LE(hit.point.z, 0.0f);
  }
}

} // namespace
