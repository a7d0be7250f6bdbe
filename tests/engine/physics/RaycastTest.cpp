// Ray queries: nearest and all hits, masks, triggers, shapes, mirrored meshes.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace physics_test {
namespace {

using Raycast = PhysicsFixture;

/// A sloped quad over x in [1, 3], z in [-1, 1]: y = 0.5 + 0.5 (x - 1), facing up.
MeshPtr rampMesh() {
  // Each call builds a fresh mesh, so a test that moves its vertices leaves the other tests' ramps
  // alone.
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "ramp";
  // Vertices 0 and 2 are the ends of the diagonal both triangles share, so a ray straight down at
  // x = 2, z = 0 lands exactly on that edge.
  mesh->vertices = {{1, 0.5f, -1}, {3, 1.5f, -1}, {3, 1.5f, 1}, {1, 0.5f, 1}};
  // Clockwise seen from above: outward normal (c - a) x (b - a) points up.
  mesh->indices = {0, 2, 3, 0, 1, 2};
  return mesh;
}

// The ray runs level at y = 1, above the ground's top at 0. The near box is 1 m deep around z = 5,
// so its front face is met at 4.5, and the far one's at 9.5.
TEST_F(Raycast, HitsTheNearerOfTwoBoxesAndNothingOnAMaskedLayer) {
  GameObject& near = box("Near", Vec3(0, 1, 5), Vec3(1));
  GameObject& far = box("Far", Vec3(0, 1, 10), Vec3(1));
  near.setLayer(8);
  far.setLayer(9);
  struct Case {
    LayerMask mask;
    const char* expected; // null: no hit
    float distance;
  };
  const Case cases[] = {
      {kDefaultRaycastLayers, "Near", 4.5f},
      {~LayerMask::of(8), "Far", 9.5f},        // the near box's layer masked out
      {LayerMask::of(kLayerDefault), nullptr, 0}, // only the ground's layer, which the ray never meets
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction is 2 long on purpose: distances must still come back in world units, 4.5 and
    // not 2.25.
    bool found = physics.raycast(Vec3(0, 1, 0), Vec3(0, 0, 2), hit, 100.0f, c.mask);
    // The assert ends the test on a mismatch, so the lines below read the collider only after a
    // real hit.
    ASSERT_EQ(found, c.expected != nullptr) << c.mask.bits;
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_LT(glm::length(hit.normal - Vec3(0, 0, -1)), 1e-5f);
    EXPECT_LT(glm::length(hit.point - Vec3(0, 1, c.distance)), 1e-4f);
  }
  // Too short to reach.
  EXPECT_FALSE(physics.raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 4.0f));
  // The ignore-ray layer is out of the default mask.
  near.setLayer(kLayerIgnoreRaycast);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
}

// No step runs anywhere in this test, so each edit has to reach the query through the raycast
// itself.
TEST_F(Raycast, BackToBackRaysSeeEveryEditThatMovesNothing) {
  // Queries skip re-reading the scene while nothing moved: edits without a move
  // must still show in the very next ray.
  GameObject& wall = box("Wall", Vec3(0, 1, 5), Vec3(1));
  auto& collider = *wall.getComponent<BoxCollider>();
  struct Case {
    const char* edit;
    std::function<void()> apply;
    float distance; // negative: no hit
  };
  // The cases run in order on one wall and build on each other. The size of 3 set by "grown"
  // stays, which is why later hits come at 5 - 1.5 = 3.5 and not at 4.5.
  const Case cases[] = {
      {"as built", [] {}, 4.5f},
      {"grown", [&] { collider.setSize(Vec3(3)); }, 3.5f},
      {"disabled", [&] { collider.setEnabled(false); }, -1.0f},
      {"enabled again", [&] { collider.setEnabled(true); }, 3.5f},
      {"made a trigger", [&] { collider.setTrigger(true); }, -1.0f},
      {"solid again, given a body", [&] {
         collider.setTrigger(false);
         // The collider passes from a bare static to a body's shape without changing place, so the
         // same 3.5 must come back.
         wall.addComponent<RigidBody>().setKinematic(true);
       }, 3.5f},
      {"object deactivated", [&] { wall.setActive(false); }, -1.0f},
  };
  // Holds what the previous case should have left behind; the wall starts out solid, so the first
  // look hits.
  bool hitBefore = true;
  for (const Case& c : cases) {
    // This look makes the query take in the old state first. Without it the ray after the edit
    // might read the scene afresh anyway and hide a stale answer.
    EXPECT_EQ(physics.raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100.0f), hitBefore) << "before: " << c.edit;
    c.apply();
    hitBefore = c.distance >= 0.0f;
    RaycastHit hit;
    const bool found = physics.raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit);
    ASSERT_EQ(found, c.distance >= 0.0f) << c.edit;
    if (found) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.edit;
    }
  }
}

TEST_F(Raycast, EveryMoveShowsInTheVeryNextRay) {
  // Queries re-read only the colliders whose transforms moved since the last look:
  // a move from any level of the tree must reach them.
  GameObject& root = world.createObject("Root");
  GameObject& arm = world.createObject("Arm", &root.transform());
  GameObject& block = world.createObject("Block", &arm.transform());
  block.addComponent<BoxCollider>().setSize(Vec3(1));
  GameObject& elsewhere = world.createObject("Elsewhere");
  elsewhere.transform().setPosition(Vec3(0, 0, 30));
  struct Case {
    const char* move;
    std::function<void()> apply;
    Vec3 expected; // the block's centre
  };
  // Each move adds to those before it. With the block 3 up and the arm 2 along x, turning the root
  // by 90 degrees takes (2, 3, 0) to (0, 3, -2). The new parent is given with false, so the arm
  // keeps its local (2, 0, 0), loses the root's turn and lands at (2, 3, 30).
  const Case cases[] = {
      {"the block itself", [&] { block.transform().setLocalPosition(Vec3(0, 3, 0)); }, {0, 3, 0}},
      {"its parent", [&] { arm.transform().setLocalPosition(Vec3(2, 0, 0)); }, {2, 3, 0}},
      {"the root, turned", [&] { root.transform().setEulerAngles(Vec3(0, 90, 0)); }, {0, 3, -2}},
      {"moved to another parent", [&] { arm.transform().setParent(&elsewhere.transform(), false); }, {2, 3, 30}},
      {"that parent moved", [&] { elsewhere.transform().setPosition(Vec3(-5, 0, 30)); }, {-3, 3, 30}},
  };
  for (const Case& c : cases) {
    // Meets only the ground, far from the block. It uses up all earlier moves, so the next ray has
    // just this case's move to notice.
    ASSERT_TRUE(physics.raycast(Vec3(0, 10, -60), Vec3(0, -1, 0), 20.0f)) << "a look before: " << c.move;
    c.apply();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(c.expected + Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 20.0f)) << c.move;
    // A hit alone proves little: the ray is 20 long and would reach the ground under a misplaced
    // block as well.
    EXPECT_EQ(hit.collider.get(), block.getComponent<BoxCollider>()) << c.move;
    EXPECT_NEAR(hit.point.y, c.expected.y + 0.5f, 1e-4f) << c.move;
  }
}

TEST_F(Raycast, HitsCarryTheUserValueAndACopyPointsAtItself) {
  struct Owner : Component {};
  GameObject& piece = world.createObject("Piece");
  Owner& owner = piece.addComponent<Owner>();
  GameObject& slab = world.createObject("Slab", &piece.transform());
  slab.transform().setPosition(Vec3(0, 1, 5));
  auto& collider = slab.addComponent<BoxCollider>();
  collider.setSize(Vec3(1));
  collider.userValue = 0x1234;
  // The owner sits on the parent, not on the slab, so copying the piece has to redirect a
  // reference that crosses objects within the copied tree.
  collider.userComponent = owner;
  // The piece stands at the origin, so the copied slab lies at z = 5 + 10 = 15, under the second
  // ray.
  GameObject& copy = world.instantiate(piece, Vec3(0, 0, 10), Quat(1, 0, 0, 0));
  steps(1);
  for (float z : {5.0f, 15.0f}) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0, 3, z), Vec3(0, -1, 0), hit, 10.0f)) << z;
    EXPECT_EQ(hit.userValue, 0x1234u);
    const Owner* expected = z < 10 ? &owner : copy.getComponent<Owner>();
    EXPECT_EQ(hit.userComponent.get(), expected) << "the copy's colliders point at the copy";
  }
  // The ground's collider was given neither value, so its hit carries zero and no component.
  RaycastHit ground;
  ASSERT_TRUE(physics.raycast(Vec3(0, 3, -5), Vec3(0, -1, 0), ground, 10.0f));
  EXPECT_EQ(ground.userValue, 0u);
  EXPECT_FALSE(ground.userComponent);
}

TEST_F(Raycast, AllHitsOnePerColliderIntoAReusedBuffer) {
  box("A", Vec3(0, 1, 5), Vec3(1));
  box("B", Vec3(0, 1, 10), Vec3(1));
  GameObject& t = box("Zone", Vec3(0, 1, 15), Vec3(1));
  t.getComponent<BoxCollider>()->setTrigger(true);
  std::vector<RaycastHit> hits;
  EXPECT_EQ(physics.raycastAll(Vec3(0, 1, 0), Vec3(0, 0, 1), hits), 2u);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  // Sorted because the test relies on no particular order of the hits.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  // Triggers on request.
  EXPECT_EQ(physics.raycastAll(Vec3(0, 1, 0), Vec3(0, 0, 1), hits, 100.0f, kDefaultRaycastLayers,
                               QueryTriggers::collide),
            3u);
  // The buffer holds three hits here and the next query finds two, so they fit without a new
  // allocation.
  const RaycastHit* data = hits.data();
  physics.raycastAll(Vec3(0, 1, 0), Vec3(0, 0, 1), hits);
  EXPECT_EQ(hits.data(), data) << "the buffer's storage is kept";
  auto span = physics.raycastAll(Vec3(0, 20, 0), Vec3(0, -1, 0));
  ASSERT_EQ(span.size(), 1u);
  EXPECT_EQ(span[0].collider->gameObject().name(), "Ground");
}

TEST_F(Raycast, ExactHitsOnEveryShape) {
  auto cube = std::make_shared<Mesh>();
  cube->name = "cube";
  // Bits 0, 1 and 2 of i pick the sign of x, y and z: i = 5 gives (1, -1, 1). Together they make
  // the corners of a cube 2 wide.
  for (int i = 0; i < 8; ++i) cube->vertices.push_back(Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
  cube->indices = {0, 1, 2}; // the hull reads vertices only
  struct Case {
    const char* name;
    float startX; // a ray along +x through y = 2, z = 0
    float expectedDistance;
  };
  GameObject& s = world.createObject("Sphere");
  s.transform().setPosition(Vec3(0, 2, 0));
  s.addComponent<SphereCollider>().setRadius(1.5f);
  GameObject& c = world.createObject("Capsule");
  c.transform().setPosition(Vec3(20, 2, 0));
  auto& cap = c.addComponent<CapsuleCollider>();
  cap.setRadius(0.5f);
  // The height includes the caps: 4 long with radius 0.5 spans x = 18 to 22, and its straight part
  // runs from 18.5 to 21.5.
  cap.setHeight(4.0f);
  cap.setDirection(CapsuleCollider::Axis::x); // its cap faces the ray
  GameObject& h = world.createObject("Hull");
  h.transform().setPosition(Vec3(40, 2, 0));
  h.transform().setLocalScale(Vec3(2, 1, 1));
  auto& hull = h.addComponent<MeshCollider>();
  hull.setMesh(cube);
  hull.setConvex(true);
  // All three shapes lie on one line, so each ray starts beyond the shape before it and meets its
  // own first.
  const Case cases[] = {
      {"Sphere", -10.0f, 8.5f},  // radius 1.5 at x = 0
      {"Capsule", 10.0f, 8.0f},  // its cap's tip at x = 18
      {"Hull", 30.0f, 8.0f},     // a 2-wide cube stretched to 4 wide at x = 40
  };
  for (const Case& k : cases) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(k.startX, 2, 0), Vec3(1, 0, 0), hit)) << k.name;
    EXPECT_EQ(hit.collider->gameObject().name(), k.name);
    EXPECT_NEAR(hit.distance, k.expectedDistance, 1e-4f) << k.name;
    EXPECT_LT(glm::length(hit.normal - Vec3(-1, 0, 0)), 1e-4f) << k.name;
  }
  // The capsule's side, from above: radius 0.5 over its centre line.
  RaycastHit hit;
  // x = 21 is still on the straight part, so the normal points exactly up.
  ASSERT_TRUE(physics.raycast(Vec3(21, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
  EXPECT_LT(glm::length(hit.normal - Vec3(0, 1, 0)), 1e-5f);
}

TEST_F(Raycast, ARayDoesNotHitTheColliderItStartsInside) {
  GameObject& b = box("Box", Vec3(0, 2, 0), Vec3(2));
  GameObject& s = world.createObject("Ball");
  s.transform().setPosition(Vec3(10, 2, 0));
  s.addComponent<SphereCollider>().setRadius(1);
  GameObject& c = world.createObject("Pill");
  c.transform().setPosition(Vec3(20, 2, 0));
  c.addComponent<CapsuleCollider>();
  // Each ray starts at a shape's centre and must leave through its underside unnoticed, to meet
  // the ground 2 m below.
  for (GameObject* o : {&b, &s, &c}) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(o->transform().position(), Vec3(0, -1, 0), hit)) << o->name();
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground") << o->name();
  }
}

TEST_F(Raycast, MirroredMeshIsHitWhereItsMirrorImageLies) {
  struct Case {
    float scaleX;
    float rayX;       // downward ray from y = 10 at this x, z = 0
    bool hits;
    Vec3 normal;      // outward
  };
  // The ramp rises 0.5 per metre, so its normal is (-0.5, 1, 0) divided by its length, the root of
  // 0.25 + 1.
  const float n = 1.0f / std::sqrt(1.25f);
  // Scaled by 1 the ramp covers x = 1 to 3, by -1 it covers -3 to -1. A ray on the other side must
  // pass it and reach the ground.
  const Case cases[] = {
      {1.0f, 2.0f, true, Vec3(-0.5f * n, n, 0)},
      {1.0f, -2.0f, false, Vec3(0)},
      {-1.0f, -2.0f, true, Vec3(0.5f * n, n, 0)}, // the mirror image, its slope mirrored too
      {-1.0f, 2.0f, false, Vec3(0)},
  };
  MeshPtr mesh = rampMesh();
  for (const Case& c : cases) {
    GameObject& piece = world.createObject("Piece");
    piece.transform().setPosition(Vec3(0, 1, 0));
    piece.transform().setLocalScale(Vec3(c.scaleX, 1, 1));
    piece.addComponent<MeshFilter>().mesh = mesh;
    // Given no mesh of its own, the collider has to use the one in the MeshFilter beside it.
    piece.addComponent<MeshCollider>();
    RaycastHit hit;
    bool found = physics.raycast(Vec3(c.rayX, 10, 0), Vec3(0, -1, 0), hit, 100.0f, kDefaultRaycastLayers);
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().name(), c.hits ? "Piece" : "Ground") << c.scaleX << " " << c.rayX;
    if (c.hits) {
      // The piece is raised by 1, so at x = 2 or -2 the surface lies at 1 + 0.5 + 0.5 = 2.
      EXPECT_NEAR(hit.point.y, 1.0f + 0.5f + 0.5f * (std::fabs(c.rayX) - 1.0f), 1e-4f);
      EXPECT_LT(glm::length(hit.normal - c.normal), 1e-4f) << c.scaleX;
      // The ray lands on the shared diagonal, where either triangle may answer, so only a valid
      // index is asked for.
      EXPECT_GE(hit.triangleIndex, 0);
    }
    // Rays meet the front faces only: from below the ramp is not there.
    RaycastHit under;
    EXPECT_FALSE(physics.raycast(Vec3(c.rayX, 1.2f, 0), Vec3(0, 1, 0), under));
    // The old piece must be gone before the next case: the first one, left standing, would catch
    // the last case's ray at x = 2.
    world.destroy(piece);
    steps(1);
  }
}

TEST_F(Raycast, CrateRestsOnAMirroredMesh) {
  GameObject& piece = world.createObject("Piece");
  piece.transform().setLocalScale(Vec3(-1, 1, 1));
  auto flat = std::make_shared<Mesh>();
  flat->vertices = {{1, 1, -2}, {5, 1, -2}, {5, 1, 2}, {1, 1, 2}};
  flat->indices = {0, 2, 3, 0, 1, 2};
  piece.addComponent<MeshCollider>().setMesh(flat);
  GameObject& crate = box("Crate", Vec3(-3, 3, 0), Vec3(1), 1.0f);
  steps(120);
  // The mirrored plate covers x = -5 to -1 at height 1, so a crate 1 m high settles with its
  // centre at 1.5. Were the plate missing there or facing down, it would end on the ground at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.02f);
}

TEST_F(Raycast, EditedMeshIsReadAgainAtTheNextStep) {
  MeshPtr mesh = rampMesh();
  GameObject& piece = world.createObject("Piece");
  piece.addComponent<MeshCollider>().setMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vec3(2, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  for (Vec3& v : mesh->vertices) v.y += 1.0f;
  // The vertices are changed in place through the shared pointer; this call is what announces the
  // edit, and the step after it rebuilds the shape.
  mesh->markChanged();
  steps(1);
  ASSERT_TRUE(physics.raycast(Vec3(2, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
}

TEST_F(Raycast, BadMeshesAreLeftOutWithAMessage) {
  // Created before the colliders, so that it is listening when their messages are logged.
  LogCapture log;
  auto bad = std::make_shared<Mesh>();
  bad->name = "broken";
  bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Index 7 points past the three vertices.
  bad->indices = {0, 1, 7};
  GameObject& o = world.createObject("Broken");
  o.transform().setPosition(Vec3(0, 1, 0));
  o.addComponent<MeshCollider>().setMesh(bad);
  world.createObject("Empty").addComponent<MeshCollider>();
  RaycastHit hit;
  // The ray passes through the area the broken triangle's vertices span at y = 1, so hitting the
  // ground shows that the mesh was left out.
  ASSERT_TRUE(physics.raycast(Vec3(0.2f, 10, 0.2f), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_TRUE(log.contains("broken", LogLevel::error));
  EXPECT_TRUE(log.contains("has no mesh", LogLevel::warning));
  // Stepping must also work with both unusable colliders still in the world.
  steps(2);
}

} // namespace
} // namespace physics_test
