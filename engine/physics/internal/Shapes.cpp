// Building Bullet shapes from colliders, and our own exact ray tests per shape.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/CulledTriangleMesh.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

// Turns a collider and its scale into a Bullet shape plus a RayShape that holds the same
// dimensions in plain numbers, so ray tests and volumes need not ask Bullet for them. Scale is
// baked in while building; the frame that places a shape then carries only rotation and position.
// Rays are moved into that frame, tested by a routine per kind, and the hit is turned back into
// world space. Triangle meshes are costly to build, so they are shared through a cache, while the
// other shapes belong to one collider. Building must come first: without a shape, a ray test
// reports a miss.
constexpr float kMinSize = 1e-4f;   // m; smaller shapes are grown to this
constexpr float kMinScale = 1e-6f;
constexpr float kHullMargin = 0.01f; // m; Bullet adds it around the shrunk hull
constexpr float kMeshMargin = 0.005f; // m; contacts see triangles this much thicker (rays do not)

}  // namespace
// Replaces a NaN or infinite factor by 1 and pushes a tiny one away from zero, keeping its sign
// because a negative scale means a mirror: -1e-9 becomes -1e-6, and 0 becomes +1e-6. The finite
// test comes first since a NaN would fail the size comparison and pass through.
Vec3 safeScale(Vec3 s) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(s[i])) s[i] = 1.0f;
    else if (std::fabs(s[i]) < kMinScale) s[i] = s[i] < 0 ? -kMinScale : kMinScale;
  return s;
}
namespace {

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

Vec3 centerOf(const Collider& c) {
  switch (c.kind()) {
    case ColliderKind::box: return static_cast<const BoxCollider&>(c).center();
    case ColliderKind::sphere: return static_cast<const SphereCollider&>(c).center();
    case ColliderKind::capsule: return static_cast<const CapsuleCollider&>(c).center();
    // A mesh has no separate centre, as its vertices already hold any offset.
    case ColliderKind::mesh: return Vec3(0.0f);
  }
  return Vec3(0.0f);
}

/// Entry and exit distances of a ray through an axis-aligned box; false when it misses.
bool slab(const Vec3& o, const Vec3& d, const Vec3& mn, const Vec3& mx, float& tEnter, float& tExit, int& axis,
          float& side) {
  tEnter = -std::numeric_limits<float>::infinity();
  tExit = std::numeric_limits<float>::infinity();
  axis = -1;
  side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it only has to start between
    // them. Dividing by such a small component could give infinity or NaN.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (mn[i] - o[i]) * inv, t2 = (mx[i] - o[i]) * inv;
    float s = -1.0f; // entering through the min face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    // The box is entered once the last of the three slabs is entered, so the largest entry
    // distance wins and names the face. With o.x = -3, d.x = 1 and faces at -1 and 1, x gives t1 =
    // 2, t2 = 4 and side -1.
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      side = s;
    }
    tExit = std::min(tExit, t2);
  }
  // A start inside the box still counts as true here, with a negative tEnter; callers decide what
  // that means.
  return tEnter <= tExit && tExit >= 0.0f;
}

// Solves the quadratic with its leading term left out, so d must have length 1. Only the nearer
// root is taken: from (0, 0, -3) along +z to a unit sphere at the origin, b = -3, cc = 8, disc = 1
// and t = 2. A start inside makes that root negative and so counts as a miss.
bool raySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  Vec3 oc = o - c;
  float b = glm::dot(oc, d);
  float cc = glm::dot(oc, oc) - r * r;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

bool rayBox(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) {
  float t0, t1, side;
  int axis;
  if (!slab(o, d, -s.halfExtents, s.halfExtents, t0, t1, axis, side)) return false;
  if (t0 < 0.0f || axis < 0 || t0 > maxDistance) return false; // behind, or starting inside
  t = t0;
  n = Vec3(0.0f);
  n[axis] = side;
  return true;
}

bool raySphereShape(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) {
  if (glm::dot(o, o) < s.radius * s.radius) return false;
  if (!raySphere(o, d, Vec3(0.0f), s.radius, t) || t > maxDistance) return false;
  // The hit lies one radius from the centre, so dividing by the radius gives a unit normal without
  // a square root.
  n = (o + d * t) / s.radius;
  return true;
}

// A capsule is the union of a cylinder and two spheres, so the nearest valid entry among the three
// is the entry into the whole. The rounded ends need no test for which half was hit: the inner
// half of each sphere lies within the cylinder, which is entered no later.
bool rayCapsule(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) {
  Vec3 e(0.0f);
  e[s.axis] = 1.0f;
  Vec3 a = -e * s.halfHeight, b = e * s.halfHeight;
  float r = s.radius;
  // Start inside: nearer to the segment than the radius.
  float along = math::clamp(glm::dot(o, e), -s.halfHeight, s.halfHeight);
  Vec3 nearest = e * along;
  if (glm::dot(o - nearest, o - nearest) < r * r) return false;

  float best = std::numeric_limits<float>::infinity();
  Vec3 bestN(0.0f);
  // The straight part: the ray against the infinite cylinder, kept between the caps.
  Vec3 dp = d - e * glm::dot(d, e);
  Vec3 op = o - e * glm::dot(o, e);
  // Removing the part along the axis leaves a circle test in the plane across it. A ray along the
  // axis has qa near zero and can only meet the caps.
  float qa = glm::dot(dp, dp);
  if (qa > 1e-12f) {
    float qb = glm::dot(op, dp), qc = glm::dot(op, op) - r * r;
    float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      // With radius 0.5 and the axis along y, a ray from (-2, 0, 0) along +x has qa = 1, qb = -2
      // and qc = 3.75, so disc = 0.25 and tc = 1.5.
      float tc = (-qb - std::sqrt(disc)) / qa;
      float y = glm::dot(o + d * tc, e);
      if (tc >= 0.0f && y >= -s.halfHeight && y <= s.halfHeight) {
        best = tc;
        Vec3 p = o + d * tc;
        bestN = (p - e * y) / r;
      }
    }
  }
  for (const Vec3& c : {a, b}) {
    float ts;
    if (raySphere(o, d, c, r, ts) && ts < best) {
      best = ts;
      bestN = (o + d * ts - c) / r;
    }
  }
  if (best > maxDistance) return false;
  t = best;
  n = bestN;
  return true;
}

// Clips the ray against the hull's planes, each stored as an outward normal and an offset w, with
// points inside satisfying dot(n, x) <= w. The ray enters at the furthest plane it crosses inward
// and leaves at the nearest it crosses outward. Without planes, inside stays true and the result
// is a miss.
bool rayHull(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n) {
  float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
  bool inside = true;
  Vec3 enterN(0.0f);
  for (const Vec4& p : s.planes) {
    Vec3 pn(p);
    float dist = p.w - glm::dot(pn, o); // >= 0 on the inner side
    float denom = glm::dot(pn, d);
    if (dist <= 0.0f) inside = false;
    if (std::fabs(denom) < 1e-12f) {
      if (dist < 0.0f) return false;
      continue;
    }
    float tp = dist / denom;
    // Moving against an outward normal means crossing into that half-space. For the plane x <= 1,
    // a start at x = 3 and direction -x, dist = -2, denom = -1 and tp = 2.
    if (denom < 0.0f) {
      if (tp > tEnter) {
        tEnter = tp;
        enterN = pn;
      }
    } else {
      tExit = std::min(tExit, tp);
    }
  }
  if (inside || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) return false;
  t = tEnter;
  n = enterN;
  return true;
}

/// Nearest front face (Bullet's normal is our outward one).
struct TriangleHit : btTriangleRaycastCallback {
  TriangleHit(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override {
    hitNormal = normal;
    hitTriangle = triangle;
    // Bullet takes the returned value as its new closest fraction, so triangles further away are
    // no longer reported and the last one stored is the nearest.
    return fraction;
  }
  btVector3 hitNormal{0, 0, 0};
  int hitTriangle = -1;
};

bool rayMesh(const RayShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& t, Vec3& n, int& triangle) {
  const Vec3& om = o;
  const Vec3& dm = d;
  // The box grows by a millimetre on each side, so a flat mesh or a triangle lying on the boundary
  // is not lost to rounding when the ray is cut.
  Vec3 mn = toVec(s.mesh->getLocalAabbMin()) - Vec3(1e-3f), mx = toVec(s.mesh->getLocalAabbMax()) + Vec3(1e-3f);
  float t0, t1, side;
  int axis;
  if (!slab(om, dm, mn, mx, t0, t1, axis, side)) return false;
  // Cut the ray to the mesh's box so long rays keep their precision.
  t0 = std::max(t0, 0.0f);
  t1 = std::min(t1, maxDistance);
  if (t0 > t1) return false;
  btVector3 from = toBt(om + dm * t0), to = toBt(om + dm * t1);
  TriangleHit cb(from, to);
  MeshData* data = s.meshData;
  // The grid is tried first; Bullet's own traversal runs when there is no grid or its raycast
  // returns false.
  if (!data || !data->grid || !data->grid->raycast(cb, from, to, data->vertices.data(), data->indices.data()))
    s.mesh->performRaycast(&cb, from, to);
  if (cb.hitTriangle < 0) return false;
  // The fraction refers to the cut segment, not the whole ray: with t0 = 10, t1 = 30 and a
  // fraction of 0.25, the distance is 15.
  t = t0 + cb.m_hitFraction * (t1 - t0);
  n = math::normalize(toVec(cb.hitNormal));
  triangle = cb.hitTriangle;
  return true;
}

// Writes the planes that rayHull reads, one per usable face, from the face's first three vertices.
// The average of the vertices lies inside the hull, which settles the direction of each normal
// whatever the winding of the face.
void hullPlanes(const btConvexHullComputer& hull, std::vector<Vec4>& planes) {
  planes.clear();
  btVector3 centroid(0, 0, 0);
  for (int i = 0; i < hull.vertices.size(); ++i) centroid += hull.vertices[i];
  if (hull.vertices.size() > 0) centroid /= btScalar(hull.vertices.size());
  for (int f = 0; f < hull.faces.size(); ++f) {
    const btConvexHullComputer::Edge* e0 = &hull.edges[hull.faces[f]];
    const btConvexHullComputer::Edge* e1 = e0->getNextEdgeOfFace();
    btVector3 a = hull.vertices[e0->getSourceVertex()];
    btVector3 b = hull.vertices[e0->getTargetVertex()];
    btVector3 c = hull.vertices[e1->getTargetVertex()];
    btVector3 nrm = (b - a).cross(c - b);
    // Three points almost on one line give no direction to normalize, so they add no plane.
    if (nrm.length2() < 1e-20f) continue;
    nrm.normalize();
    if (nrm.dot(centroid - a) > 0) nrm = -nrm; // face away from the middle
    planes.emplace_back(nrm.x(), nrm.y(), nrm.z(), nrm.dot(a));
  }
}

} // namespace

MeshData::~MeshData() = default;

// Returns a cached shape for the same mesh, version and nearly the same scale, or builds one. The
// mesh is checked before anything is allocated, and null means it cannot be used; buildShape then
// fails too.
std::shared_ptr<MeshData> Impl::meshData(const MeshPtr& mesh, const Vec3& scale) {
  // World scales read off rotated transforms carry rounding noise; a hair's
  // difference must still find the shape already built.
  auto sameScale = [](const Vec3& a, const Vec3& b) {
    // The tolerance is absolute up to a scale of 1 and relative above it: at 100, a difference of
    // up to 0.01 still matches.
    const Vec3 d = glm::abs(a - b);
    return d.x <= 1e-4f * std::max(1.0f, std::fabs(b.x)) && d.y <= 1e-4f * std::max(1.0f, std::fabs(b.y)) &&
           d.z <= 1e-4f * std::max(1.0f, std::fabs(b.z));
  };
  for (const auto& data : meshCache)
    if (data->source.lock() == mesh && data->version == mesh->version() && sameScale(data->scale, scale)) return data;
  const std::size_t vertexCount = mesh->vertices.size();
  const std::size_t triangles = mesh->indices.size() / 3;
  if (triangles == 0) {
    log::warning("Physics: mesh '" + mesh->name + "' has no triangles; its collider is left out");
    return nullptr;
  }
  // Bullet will read vertices through raw pointers by these indices, so each must be in range
  // before it is handed over.
  for (std::uint32_t i : mesh->indices)
    if (i >= vertexCount) {
      log::error("Physics: mesh '" + mesh->name + "' has a triangle index out of range; its collider is left out");
      return nullptr;
    }
  for (const Vec3& v : mesh->vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      log::error("Physics: mesh '" + mesh->name + "' has a vertex that is not a number; its collider is left out");
      return nullptr;
    }
  auto data = std::make_shared<MeshData>();
  data->source = mesh;
  data->version = mesh->version();
  data->scale = scale;
  data->vertices.reserve(vertexCount * 3);
  for (const Vec3& v : mesh->vertices) {
    Vec3 p = v * scale;
    data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
  }
  // Our outward normal is (c - a) x (b - a); Bullet's is (b - a) x (c - a).
  // A mirror turns the winding of the scaled triangles once more.
  const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  data->indices.reserve(triangles * 3);
  // Triangles keep their order and none is dropped, so a triangle number in this index list is
  // also its number in the source mesh.
  for (std::size_t t = 0; t < triangles; ++t) {
    std::uint32_t a = mesh->indices[t * 3], b = mesh->indices[t * 3 + 1], c = mesh->indices[t * 3 + 2];
    if (!mirrored) std::swap(b, c);
    data->indices.insert(data->indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  // Bullet keeps these pointers and copies nothing. Both vectors must therefore be filled by now,
  // must not be resized later, and must live as long as the shape, which is why MeshData holds
  // them together.
  data->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles), data->indices.data(), static_cast<int>(3 * sizeof(int)), static_cast<int>(vertexCount),
      data->vertices.data(), static_cast<int>(3 * sizeof(float)));
  auto culled = std::make_unique<CulledTriangleMesh>(data->array.get(), true);
  CulledTriangleMesh& shape = *culled;
  data->shape = std::move(culled);
  // Triangles without thickness give Bullet unstable contact normals.
  data->shape->setMargin(kMeshMargin);
  data->grid = MeshLeafGrid::build(*data->shape);
  shape.grid = data->grid.get();
  data->edges = std::make_unique<btTriangleInfoMap>();
  // Records how neighbouring triangles meet, which lets contact code correct normals on the edges
  // inside a surface. The shape keeps a plain pointer to this map, so the map stays in the same
  // MeshData.
  btGenerateInternalEdgeInfo(data->shape.get(), data->edges.get());
  // Shapes stay while their mesh lives, so a road piece that comes back finds its
  // shape ready; those of gone or edited meshes go.
  std::erase_if(meshCache, [](const std::shared_ptr<MeshData>& d) {
    // Erasing an entry drops only the cache's share; a collider that still holds the MeshData in
    // its state keeps it alive.
    MeshPtr source = d->source.lock();
    return !source || source->version() != d->version;
  });
  meshCache.push_back(data);
  return data;
}

// Clears the old result first and then fills c.shape and c.ray from the same numbers, so contacts
// and rays agree on size. On failure it returns false with c.shape null, and shapeDirty is cleared
// all the same.
bool Impl::buildShape(ColliderState& c) {
  c.shapeDirty = false;
  c.shape = nullptr;
  c.ownShape.reset();
  c.mesh.reset();
  c.meshSource.reset();
  c.ray = RayShape{};
  c.ray.kind = c.collider->kind();
  Vec3 s = safeScale(c.transform->lossyScale());
  c.builtScale = s;
  Collider& col = *c.collider;
  switch (col.kind()) {
    case ColliderKind::box: {
      // The absolute value lets a mirrored scale work: size 2 at scale -3 gives a half extent of
      // 3.
      Vec3 he = glm::max(glm::abs(static_cast<BoxCollider&>(col).size() * s) * 0.5f, Vec3(kMinSize));
      auto box = std::make_unique<btBoxShape>(toBt(he));
      // The margin may not eat up a thin box: a smallest half extent of 0.05 gives 0.01 rather
      // than 0.04.
      box->setMargin(std::min(0.04f, 0.2f * std::min({he.x, he.y, he.z})));
      c.ray.halfExtents = he;
      c.ownShape = std::move(box);
      break;
    }
    case ColliderKind::sphere: {
      // A sphere cannot become an ellipsoid, so the largest axis scale applies to all of it:
      // radius 0.5 at scale (1, 2, 1) becomes 1.
      float r = std::max(static_cast<SphereCollider&>(col).radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), kMinSize);
      c.ray.radius = r;
      c.ownShape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderKind::capsule: {
      auto& cap = static_cast<CapsuleCollider&>(col);
      int axis = static_cast<int>(cap.direction());
      float h = std::fabs(cap.height() * s[axis]);
      float r = std::max(cap.radius() * maxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]), kMinSize);
      // The collider's height includes both caps, while Bullet wants only the part between them.
      // Height 2 with radius 0.5 leaves 1, thus a halfHeight of 0.5; a height below the diameter
      // leaves 0, and rayTest then treats it as a sphere.
      float straight = std::max(h - 2.0f * r, 0.0f);
      c.ray.radius = r;
      c.ray.halfHeight = straight * 0.5f;
      c.ray.axis = axis;
      if (axis == 0) c.ownShape = std::make_unique<btCapsuleShapeX>(r, straight);
      else if (axis == 2) c.ownShape = std::make_unique<btCapsuleShapeZ>(r, straight);
      else c.ownShape = std::make_unique<btCapsuleShape>(r, straight);
      break;
    }
    case ColliderKind::mesh: {
      auto& mc = static_cast<MeshCollider&>(col);
      MeshPtr mesh = mc.resolvedMesh();
      if (!mesh) {
        log::warning("Physics: mesh collider on '" + col.gameObject().name() + "' has no mesh");
        return false;
      }
      // Stored before the steps that can fail, so a collider without a shape still records which
      // mesh and version were tried.
      c.meshSource = mesh;
      c.meshVersion = mesh->version();
      if (mc.convex()) {
        std::vector<float> pts;
        pts.reserve(mesh->vertices.size() * 3);
        for (const Vec3& v : mesh->vertices) {
          Vec3 p = v * s;
          if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) pts.insert(pts.end(), {p.x, p.y, p.z});
        }
        btConvexHullComputer exact, shrunk;
        int count = static_cast<int>(pts.size() / 3);
        if (count >= 4) exact.compute(pts.data(), 3 * sizeof(float), count, 0, 0);
        // Too few points, or points all in one plane, enclose no volume and end here.
        if (exact.vertices.size() < 4 || exact.faces.size() < 4) {
          log::warning("Physics: mesh '" + mesh->name + "' on '" + col.gameObject().name() +
                       "' has no volume to make a convex hull of; its collider is left out");
          return false;
        }
        // Rays use the unshrunk hull, so they meet the true surface and not the one set back for
        // the margin.
        hullPlanes(exact, c.ray.planes);
        c.ray.hull = true;
        // Bullet grows a hull by its margin, so it gets a hull shrunk by as much.
        shrunk.compute(pts.data(), 3 * sizeof(float), count, kHullMargin, 0.25f);
        // A small or thin mesh may have nothing left after shrinking; the exact hull then serves,
        // with a much smaller margin.
        const btConvexHullComputer& use = shrunk.vertices.size() >= 4 ? shrunk : exact;
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which is done once after the last point.
        for (int i = 0; i < use.vertices.size(); ++i) hull->addPoint(use.vertices[i], false);
        hull->recalcLocalAabb();
        hull->setMargin(&use == &shrunk ? kHullMargin : 0.001f);
        c.ownShape = std::move(hull);
      } else {
        c.mesh = meshData(mesh, s);
        if (!c.mesh) return false;
        c.ray.mesh = c.mesh->shape.get();
        c.ray.meshData = c.mesh.get();
        c.shape = c.mesh->shape.get(); // shared: it names no collider
        return true;
      }
      break;
    }
  }
  c.shape = c.ownShape.get();
  // Lets code that gets a shape from Bullet find its collider state, so the state must not move
  // while the shape is in use. Shared mesh shapes return earlier, as one pointer could not stand
  // for several colliders.
  c.shape->setUserPointer(&c);
  return true;
}

// The centre goes through the full transform, scale included, but the frame itself has none:
// buildShape has already scaled the shape, and scaling here would apply it twice.
btTransform shapeFrame(const ColliderState& c) {
  Vec3 p = c.transform->transformPoint(centerOf(*c.collider));
  return btTransform(toBt(c.transform->rotation()), toBt(p));
}

// Needs a dir of length 1. The pose only rotates and moves, so a distance found in local space
// also holds in the world. On a miss, hit is left untouched.
bool rayTest(const ColliderState& c, const btTransform& pose, const Vec3& origin, const Vec3& dir, float maxDistance,
             RaycastHit& hit) {
  if (!c.shape) return false;
  btTransform inv = pose.inverse();
  Vec3 o = toVec(inv * toBt(origin));
  // A direction is rotated only; moving it as well would bend the ray.
  Vec3 d = toVec(inv.getBasis() * toBt(dir));
  float t = 0.0f;
  Vec3 n(0.0f);
  int triangle = -1;
  bool ok = false;
  switch (c.ray.kind) {
    case ColliderKind::box: ok = rayBox(c.ray, o, d, maxDistance, t, n); break;
    case ColliderKind::sphere: ok = raySphereShape(c.ray, o, d, maxDistance, t, n); break;
    case ColliderKind::capsule:
      ok = c.ray.halfHeight > 0.0f ? rayCapsule(c.ray, o, d, maxDistance, t, n)
                                   : raySphereShape(c.ray, o, d, maxDistance, t, n);
      break;
    case ColliderKind::mesh:
      ok = c.ray.hull ? rayHull(c.ray, o, d, maxDistance, t, n) : rayMesh(c.ray, o, d, maxDistance, t, n, triangle);
      break;
  }
  if (!ok) return false;
  hit.point = origin + dir * t;
  hit.normal = math::normalize(toVec(pose.getBasis() * toBt(n)));
  hit.distance = t;
  hit.collider = Handle<Collider>(c.collider);
  // Stays -1 unless a triangle mesh was hit; convex hulls give no triangle.
  hit.triangleIndex = triangle;
  hit.userValue = c.collider->userValue;
  hit.userComponent = c.collider->userComponent;
  return true;
}

// Box, sphere and capsule are exact, from the scaled sizes in c.ray: half extents of 1 give 8.
// Meshes, convex ones included, use the volume of their bounding box as an estimate.
float shapeVolume(const ColliderState& c) {
  const RayShape& r = c.ray;
  constexpr float kPi = math::kPi;
  switch (r.kind) {
    case ColliderKind::box: return 8.0f * r.halfExtents.x * r.halfExtents.y * r.halfExtents.z;
    case ColliderKind::sphere: return 4.0f / 3.0f * kPi * r.radius * r.radius * r.radius;
    case ColliderKind::capsule:
      return kPi * r.radius * r.radius * 2.0f * r.halfHeight + 4.0f / 3.0f * kPi * r.radius * r.radius * r.radius;
    case ColliderKind::mesh: break;
  }
  if (!c.shape) return 0.0f;
  btVector3 mn, mx;
  c.shape->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 e = mx - mn;
  // The floor keeps a flat mesh from having a volume of zero; only a mesh without a shape gives 0.
  return std::max(e.x() * e.y() * e.z(), 1e-9f);
}

} // namespace engine::physics_detail
