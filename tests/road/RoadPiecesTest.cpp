// The road piece templates of every stage: what every piece carries, how pieces
// join, that mirrored pieces still face outward, and how a stage's road is looked up.
#include "RoadGeneration/TestRoadPieces.h"

#include "car/RoadProperties.h"
#include "content/common/GameLayers.h"
#include "content/road/RoadPieces.h"
#include "content/road/StageRoadStyle.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace velora;
using namespace roadtest;

namespace {

// Builds one stage's piece templates in a test world and lays chosen ones end to end through a
// scripted generator. The base RoadWorld is constructed first, so the world and the templates'
// parent exist by the time the pieces are built. The fixtures below either derive from it or hold
// one, and the tests then read the templates, the generator's prototypes or the laid pieces.
struct StageRoad : RoadWorld {
  // Held by reference, so the style must outlive this object.
  const content::StageRoadStyle& style;
  // Index i here goes with style.pieces[i]; the template test relies on that order.
  std::vector<VeloraRoadSection*> pieces;
  explicit StageRoad(const content::StageRoadStyle& s)
      : style(s), pieces(content::BuildRoadPieceTemplates(world, &templates.transform(), s)) {}

  /// Lays the prototypes named by index, in order, as preset pieces.
  ScriptedRoadGenerator& Lay(const std::vector<int>& prototypeIndices) {
    // Each template gives two prototypes, plain then mirrored, so an index splits into type i / 2
    // and a mirror flag for odd i: 7 becomes {true, 3} and 10 becomes {false, 5}.
    return MakeGenerator<ScriptedRoadGenerator>({pieces.begin(), pieces.end()}, [&](auto& g) {
      for (int i : prototypeIndices) g.piecesToPlaceFirst.push_back({i % 2 == 1, i / 2});
    });
  }
  // Gives null when the piece has no such child, so a caller that uses the result unchecked
  // depends on the part being there.
  static engine::GameObject* ChildNamed(RoadSection& s, const char* name) {
    engine::Transform* t = s.transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }
};

struct PiecesFixture : ::testing::Test, StageRoad {
  PiecesFixture() : StageRoad(content::defaultStageRoadStyle()) {}
};

// The parameter is a stage's apiName. The lookup is dereferenced unchecked, so each parameter must
// name a known stage; StageNames guarantees that by reading the same styles.
struct EveryStage : ::testing::TestWithParam<std::string> {
  StageRoad road{*content::findStageRoadStyle(GetParam())};
};

// Taking the names from the style table means a stage added there gets every EveryStage test
// without a change here.
std::vector<std::string> StageNames() {
  std::vector<std::string> names;
  for (const auto& s : content::stageRoadStyles()) names.push_back(s.apiName);
  return names;
}

TEST_P(EveryStage, EveryTemplateCarriesWhatTheRoadNeeds) {
  const content::StageRoadStyle& style = road.style;
  // Templates and recipes are paired by index below, so a difference in length has to stop the
  // test before style.pieces[i] runs out of range.
  ASSERT_EQ(road.pieces.size(), style.pieces.size());
  for (std::size_t i = 0; i < road.pieces.size(); ++i) {
    VeloraRoadSection* t = road.pieces[i];
    const content::PieceRecipe& recipe = style.pieces[i];
    SCOPED_TRACE(t->gameObject().name());
    EXPECT_FALSE(t->gameObject().activeSelf());
    ASSERT_TRUE(t->_startPoint && t->_endPoint && t->_boundingMesh && t->_directionTracker && t->safeStartPosition);
    // With fewer than two nodes a direction tracker answers 0 everywhere, so progress along the
    // piece would be lost.
    EXPECT_GE(t->_directionTracker->PointContainer->transform().childCount(), 2u);
    for (const char* name : {"Road", "Verge", "Walls"}) {
      engine::GameObject* part = StageRoad::ChildNamed(*t, name);
      ASSERT_NE(part, nullptr) << name;
      EXPECT_NE(part->getComponent<engine::MeshCollider>(), nullptr) << name;
      const auto* mesh = part->getComponent<engine::MeshFilter>()->mesh.get();
      EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << name;
      EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << name;
    }
    EXPECT_EQ(StageRoad::ChildNamed(*t, "Road")->getComponent<RoadProperties>()->surfaceType, style.roadSurface);
    EXPECT_EQ(StageRoad::ChildNamed(*t, "Road")->layer(), content::kLayerRoad);
    EXPECT_EQ(StageRoad::ChildNamed(*t, "Verge")->getComponent<RoadProperties>()->surfaceType, style.vergeSurface);
    EXPECT_EQ(StageRoad::ChildNamed(*t, "Walls")->layer(), content::kLayerWalls);
    EXPECT_EQ(StageRoad::ChildNamed(*t, "Walls")->getComponent<RoadProperties>(), nullptr);
    // A stretch of another surface is its own collider, marked with that surface.
    for (const content::SurfaceStretch& stretch : recipe.stretches) {
      // Anything but dirt is looked up as "Tarmac", so a stretch of a third surface needs its own
      // name here.
      engine::GameObject* part = StageRoad::ChildNamed(*t, stretch.surface == SurfaceType::dirt ? "Dirt" : "Tarmac");
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->getComponent<RoadProperties>()->surfaceType, stretch.surface);
    }
    EXPECT_EQ(t->MinNForSpawn, recipe.minNForSpawn);
    EXPECT_EQ(t->FrequencyWeight, recipe.frequencyWeight);
    // Room for scenery: anchors on both sides, clear of the walls.
    engine::GameObject* anchors = StageRoad::ChildNamed(*t, "Prop Anchors");
    ASSERT_NE(anchors, nullptr);
    EXPECT_GE(anchors->transform().childCount(), 2u);
    for (engine::Transform* a : anchors->transform().children()) {
      // Finds the distance from the anchor to the closest sampled point of the centre line,
      // starting from a value larger than any real distance. The anchor's local position is
      // compared directly with the recipe's path, so both must share the piece's origin.
      float nearest = 1e9f;
      for (const content::PathSample& q : recipe.path.Sample(1.0f, 1.0f))
        nearest = std::min(nearest, glm::distance(a->localPosition(), q.position));
      EXPECT_GT(nearest, style.crossSection.wallsOuterHalfWidth()) << a->gameObject().name();
    }
  }
  // Some type may always be chosen.
  EXPECT_TRUE(std::any_of(road.pieces.begin(), road.pieces.end(), [](auto* t) { return t->MinNForSpawn == 0; }));
}

TEST_P(EveryStage, FootprintsAreSmallConvexShapesThatNeverReachTheJoints) {
  // No pieces are preset, because the test works on the prototypes' shapes alone.
  auto& g = road.Lay({});
  for (auto& p : g.prototypes) {
    SCOPED_TRACE(p->gameObject().name());
    const RoadSectionShape& a = p->GetShape();
    // Few corners keep the overlap test cheap (and fit Box2D's eight-vertex polygons).
    ConvexHullUtility2D::Workspace ws;
    ConvexHullUtility2D::GetConvexHullCorners(a.Topology().GetVertices(), ws);
    EXPECT_LE(ws.hull.size(), 8u);
    // Whatever comes next, neighbours' footprints do not touch.
    RoadSectionShape placed = a.GetTranslatedCopy(TransformData());
    // Tries every ordered pair, mirrored ones and a piece followed by itself included: seven types
    // would make 14 prototypes and 196 pairs. The candidate is moved to start exactly where the
    // placed one ends, as on a real road.
    for (auto& q : g.prototypes) {
      RoadSectionShape next = q->GetShape().GetTranslatedCopy(placed.End);
      EXPECT_FALSE(next.DoesOverlapWith(placed)) << "followed by " << q->gameObject().name();
    }
  }
}

TEST_P(EveryStage, ConsecutivePiecesJoinWithoutSeamsOrSteps) {
  // Every prototype (plain and mirrored) after and before others: the prototypes in
  // order, then in reverse. The forest road tries every ordered pair.
  const int n = static_cast<int>(road.pieces.size()) * 2;
  // With n = 4 the short order is 0 1 2 3 3 2 1 0, so each neighbouring pair meets both ways
  // round. The forest order appends i, j for every pair, which makes 2 * n * n pieces, 32 for n =
  // 4.
  std::vector<int> order;
  if (road.style.apiName == "forest") {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) order.insert(order.end(), {i, j});
  } else {
    for (int i = 0; i < n; ++i) order.push_back(i);
    for (int i = n - 1; i >= 0; --i) order.push_back(i);
  }
  auto& g = road.Lay(order);
  // Every preset piece must still be present, since the loop below walks the joints by index.
  ASSERT_EQ(g.currentPieces.size(), order.size());
  // One metre beyond the walls' outer edge takes in the whole cross-section at the joint.
  const float across = road.style.crossSection.wallsOuterHalfWidth() + 1.0f;
  // Collects, in world space, the vertices of one part that lie on the joint's cross-section. The
  // same joint is passed for both neighbours, so their lists can be compared directly.
  auto worldVertices = [across](RoadSection& piece, const char* part, const TransformData& joint) {
    std::vector<engine::Vec3> out;
    engine::GameObject* o = StageRoad::ChildNamed(piece, part);
    const auto& m = *o->getComponent<engine::MeshFilter>()->mesh;
    const engine::Vec3 forward = joint.Rotation * engine::Vec3(0, 0, 1);
    for (const engine::Vec3& v : m.vertices) {
      engine::Vec3 w = o->transform().transformPoint(v);
      // On the joint's plane and across the road from it (a hairpin's far end shares the plane).
      if (std::abs(glm::dot(w - joint.Position, forward)) < 1e-3f && glm::distance(w, joint.Position) < across)
        out.push_back(w);
    }
    return out;
  };
  // Gathered over all joints and checked once at the end, so a failure reports the largest gap and
  // not just the first.
  float worst = 0.0f;
  for (std::size_t i = 1; i < g.currentPieces.size(); ++i) {
    RoadSection& a = road.Laid(g, i - 1);
    RoadSection& b = road.Laid(g, i);
    const TransformData& joint = b.GetShape().Start;
    ASSERT_LT(glm::distance(a.GetShape().End.Position, joint.Position), 1e-3f);
    for (const char* part : {"Road", "Verge", "Walls"}) {
      std::vector<engine::Vec3> ends = worldVertices(a, part, joint), starts = worldVertices(b, part, joint);
      // Two empty lists would match each other and prove nothing.
      ASSERT_FALSE(starts.empty()) << part;
      // The search below goes only from the later piece's vertices to the earlier one's. Equal
      // counts catch extra vertices on the earlier piece, which that search would not notice.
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

TEST_P(EveryStage, RearBarrierClosesTheRoad) {
  // The rays start at z = -5, one metre up, and run 10 m forward, to z = 5. A hit at z <= 0
  // therefore means the barrier stands at or behind the origin, and the parent check rules out
  // some other wall.
  engine::GameObject& barrier = content::BuildRearBarrier(road.world, nullptr, road.style);
  auto& physics = road.world.module<engine::PhysicsWorld>();
  engine::RaycastHit hit;
  // Across the whole width between the walls, just behind the origin.
  const float inner = road.style.crossSection.wallsInnerHalfWidth();
  for (float x : {-inner, 0.0f, inner}) {
    ASSERT_TRUE(physics.raycast({x, 1, -5}, {0, 0, 1}, hit, 10.0f)) << x;
    EXPECT_EQ(hit.collider->gameObject().layer(), content::kLayerWalls);
    EXPECT_TRUE(hit.collider->transform().isChildOf(barrier.transform()));
    EXPECT_LE(hit.point.z, 0.0f);
  }
}

// The apiName becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, ::testing::ValuesIn(StageNames()),
                         [](const auto& stage) { return stage.param; });

TEST(StageRoadStyles, EveryStageHasItsOwnRoadFoundByNameInAnyCase) {
  for (const char* name : {"forest", "wangan", "grassrally", "industrial", "dock", "vaporwave", "canyon", "tokyo2",
                           "raceway", "tutorial"})
    ASSERT_NE(content::findStageRoadStyle(name), nullptr) << name;
  EXPECT_EQ(content::findStageRoadStyle("Tokyo2"), content::findStageRoadStyle("tokyo2"));
  EXPECT_EQ(&content::defaultStageRoadStyle(), content::findStageRoadStyle("forest"));
  // They differ to drive, not only in name: no two share a piece set.
  const auto styles = content::stageRoadStyles();
  // Starting j at i + 1 compares each pair of stages once and never a stage with itself.
  for (std::size_t i = 0; i < styles.size(); ++i)
    for (std::size_t j = i + 1; j < styles.size(); ++j) {
      // A piece's fingerprint is its name followed by its path length, so two stages may reuse a
      // name as long as a length, the order or the number of pieces differs.
      std::vector<std::string> a, b;
      for (const auto& p : styles[i].pieces) a.push_back(p.name + std::to_string(p.path.Length()));
      for (const auto& p : styles[j].pieces) b.push_back(p.name + std::to_string(p.path.Length()));
      EXPECT_NE(a, b) << styles[i].apiName << " and " << styles[j].apiName;
    }
}

TEST(StageRoadStyles, AnUnknownStageGetsTheDefaultRoadAndAnError) {
  engine::LogCapture log;
  EXPECT_EQ(content::findStageRoadStyle("nowhere"), nullptr);
  // Comparing addresses shows that the fallback is the default style itself, not a copy of it.
  EXPECT_EQ(&content::stageRoadStyle("nowhere"), &content::defaultStageRoadStyle());
  EXPECT_TRUE(log.contains("no road for stage \"nowhere\"", engine::LogLevel::error));
}

// A mirrored piece has a reflection in its transform, which reverses triangle winding. The test
// follows the normals, the triangles and the collider separately, because each has to cope with
// that in its own way.
TEST_F(PiecesFixture, MirroredPiecesFaceOutward) {
  auto& g = Lay({7, 9, 11}); // mirrored tight curve, S-bend and hairpin
  for (std::size_t i = 0; i < g.currentPieces.size(); ++i) {
    RoadSection& piece = Laid(g, i);
    SCOPED_TRACE(piece.gameObject().name());
    ASSERT_TRUE(piece.IsFlipped);
    engine::GameObject* road = StageRoad::ChildNamed(piece, "Road");
    const engine::Mat4& m = road->transform().localToWorldMatrix();
    // A negative determinant proves the transform really reflects; without it the checks below
    // would say nothing about mirroring.
    ASSERT_LT(glm::determinant(glm::mat3(m)), 0.0f);
    // The inverse transpose keeps normals perpendicular to their surface under any invertible
    // transform, reflections included. A y above 0.99 then allows about 8 degrees off vertical.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto& mesh = *road->getComponent<engine::MeshFilter>()->mesh;
    for (const engine::Vec3& n : mesh.normals) EXPECT_GT(glm::normalize(normalMatrix * n).y, 0.99f);
    // Drawn under the mirror, triangles flip their winding (as renderers do for a
    // negative determinant) and then face up again.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      engine::Vec3 a = road->transform().transformPoint(mesh.vertices[mesh.indices[t]]);
      engine::Vec3 b = road->transform().transformPoint(mesh.vertices[mesh.indices[t + 1]]);
      engine::Vec3 c = road->transform().transformPoint(mesh.vertices[mesh.indices[t + 2]]);
      // For a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product has y = -1, the sign expected
      // here. Before mirroring, c was at x = -1 and the same product gave +1.
      ASSERT_LT(glm::cross(c - a, b - a).y, 0.0f); // inward as raw world triangles...
    }
    // ...and the mesh collider, which takes the mirror into account, is hit from above.
    const engine::Vec3 over = piece.GetShape().Start.Position + piece.GetShape().Start.Rotation * engine::Vec3(0, 0, 3);
    engine::RaycastHit hit;
    // Dropped from 2 m above a point 3 m into the piece, so the ray lands clear of the joint and
    // must meet this piece's own road first.
    ASSERT_TRUE(world.module<engine::PhysicsWorld>().raycast(over + engine::Vec3(0, 2, 0), {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(&hit.collider->gameObject(), road);
    EXPECT_GT(hit.normal.y, 0.99f);
  }
}

TEST_F(PiecesFixture, PathRunsFromJointToJointAndSafeStartIsOnTheRoad) {
  // Types 0 and 5 plain, types 2 and 6 mirrored, so both kinds are covered.
  auto& g = Lay({0, 5, 10, 13});
  for (std::size_t i = 0; i < g.currentPieces.size(); ++i) {
    auto& piece = dynamic_cast<VeloraRoadSection&>(Laid(g, i));
    SCOPED_TRACE(piece.gameObject().name());
    const RoadSectionShape& shape = piece.GetShape();
    EXPECT_NEAR(piece.GetT(shape.Start.Position), 0.0f, 1e-4f);
    EXPECT_NEAR(piece.GetT(shape.End.Position), 1.0f, 1e-4f);
    EXPECT_TRUE(piece.IsGoingForward(shape.Start.Position, shape.Start.Rotation * engine::Vec3(0, 0, 1)));
    // The probe is set back 3 m from the end so that it lies within the piece, and faces back
    // towards the start.
    EXPECT_FALSE(piece.IsGoingForward(shape.End.Position - shape.End.Rotation * engine::Vec3(0, 0, 3),
                                      shape.End.Rotation * engine::Vec3(0, 0, -1)));
    const engine::Vec3 safe = piece.GetSafeStartPosition();
    // Strictly above 0, which also rules out the fallback to the piece's start, where progress is
    // 0.
    EXPECT_GT(piece.GetT(safe), 0.0f);
    EXPECT_LT(piece.GetT(safe), 0.5f);
    // Heading along the road there, even on a mirrored piece.
    const engine::Vec3 along = piece.GetSafeStartRotation() * engine::Vec3(0, 0, 1);
    EXPECT_TRUE(piece.IsGoingForward(safe, along));
  }
}

} // namespace
