// Winding: the faces a builder makes show outwards under the mesh's own rule.
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

/// Every triangle's normal by the mesh rule points away from the centre.
void expectOutward(const Mesh& m, const Vec3& centre, const char* what) {
  // Without this an empty mesh would pass, since the loop would have nothing to check.
  ASSERT_FALSE(m.indices.empty()) << what;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
    // The mesh rule takes c - a first. For a (0, 0, 0), b (1, 0, 0) and c (1, 0, 1) it gives (0,
    // 1, 0), which points up.
    Vec3 n = glm::cross(c - a, b - a);
    EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << what << " triangle " << i / 3;
    EXPECT_GT(glm::dot(n, m.normals[m.indices[i]]), 0.0f) << what << " stored normal agrees";
  }
}

TEST(MeshBuilder, ClosedShapesShowOutwards) {
  // Each centre only has to lie inside its shape, which is why the wedge and the cone use points
  // nearer their thicker parts.
  struct Case {
    const char* what;
    void (*make)(MeshBuilder&);
    Vec3 centre;
  } cases[] = {
      {"box", [](MeshBuilder& b) { b.box({1, 2, 3}, {2, 1, 4}, color::white); }, {1, 2, 3}},
      {"turned box", [](MeshBuilder& b) { b.box({0, 0, 0}, {1, 1, 1}, color::white, math::euler(10, 40, 70)); }, {0, 0, 0}},
      {"wedge", [](MeshBuilder& b) { b.wedge({0, 0, 0}, {2, 1, 3}, color::white); }, {0, 0.3f, 0.4f}},
      {"cone", [](MeshBuilder& b) { b.cone({0, 0, 0}, 1, 2, 7, color::white); }, {0, 0.5f, 0}},
      {"wheel", [](MeshBuilder& b) { b.cylinderX({0, 0, 0}, 0.4f, 0.3f, 10, color::white, color::black); }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.make(b);
    MeshPtr m = b.build(c.what);
    expectOutward(*m, c.centre, c.what);
    // The mesh's own normal rule agrees with the builder's faces.
    Mesh copy = *m;
    // Done on a copy, so the builder's own normals remain for the comparison. A dot product above
    // 0.99 allows the two about 8 degrees apart.
    copy.recalculateNormals();
    for (std::size_t i = 0; i < m->normals.size(); ++i)
      EXPECT_GT(glm::dot(copy.normals[i], m->normals[i]), 0.99f) << c.what;
  }
}

TEST(MeshBuilder, AQuadAroundCounterClockwiseFromAboveFacesUp) {
  MeshBuilder b;
  b.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, color::white);
  MeshPtr m = b.build("floor");
  EXPECT_EQ(m->triangleCount(), 2u);
  // Normals are unit length, so y = 1 means straight up.
  EXPECT_NEAR(m->normals[0].y, 1.0f, 1e-6f);
  EXPECT_NEAR(m->bounds.center.x, 0.5f, 1e-6f);
}

} // namespace
