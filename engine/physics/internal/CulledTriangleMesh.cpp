#include "engine/physics/internal/CulledTriangleMesh.h"
#include "engine/physics/internal/MeshLeafGrid.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <typeinfo>

namespace engine::physics_detail {
namespace {

/// m beyond the reach of a contact, against rounding in the test and in the search.
constexpr btScalar kSlack = 0.01f;

/// The convex whose contacts with a mesh are being found, in the mesh's frame.
struct ConvexInMesh {
  const btConvexShape* shape;
  btTransform toMesh;
  btScalar extraReach; // the result's own distance for closest points
  MeshContactCulling* culling; // of the world that asks

  /// The convex's extent (margin included) along a unit axis of the mesh's frame.
  /// Boxes, capsules and spheres are centred on their origin and measured directly;
  /// other shapes through their support points.
  void project(const btVector3& axis, btScalar& low, btScalar& high) const {
    const btVector3 local = toMesh.getBasis().transpose() * axis;
    btScalar radius;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        radius = std::fabs(local.x()) * h.x() + std::fabs(local.y()) * h.y() + std::fabs(local.z()) * h.z();
        break;
      }
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        radius = std::fabs(local[capsule->getUpAxis()]) * capsule->getHalfHeight() + capsule->getRadius();
        break;
      }
      case SPHERE_SHAPE_PROXYTYPE: radius = static_cast<const btSphereShape*>(shape)->getRadius(); break;
      default:
        low = axis.dot(toMesh * shape->localGetSupportingVertex(-local));
        high = axis.dot(toMesh * shape->localGetSupportingVertex(local));
        return;
    }
    const btScalar centre = axis.dot(toMesh.getOrigin());
    low = centre - radius;
    high = centre + radius;
  }
};
// Set only around one pair's search, on the thread that steps that world.
thread_local const ConvexInMesh* gAsking = nullptr;

/// Passes on the triangles the convex comes near: those that no axis among the
/// triangle's normal, its edges' outward directions in its plane and the convex's
/// own axes keeps apart from the convex by more than the reach.
struct NearTriangleFilter : btTriangleCallback {
  NearTriangleFilter(btTriangleCallback& next, const ConvexInMesh& convex, btScalar reach)
      : next(next), convex(convex), reach(reach) {}
  /// Whether the gap between the two along a unit axis (mesh frame) exceeds the reach.
  bool apart(const btVector3& axis, const btVector3* triangle) const {
    btScalar low, high;
    convex.project(axis, low, high);
    const btScalar t0 = axis.dot(triangle[0]), t1 = axis.dot(triangle[1]), t2 = axis.dot(triangle[2]);
    return low - std::max({t0, t1, t2}) > reach || std::min({t0, t1, t2}) - high > reach;
  }
  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    const btScalar length = n.length();
    if (length > btScalar(1e-12)) {
      n /= length;
      if (separated(n, triangle)) {
        ++convex.culling->culled;
        return;
      }
    }
    next.processTriangle(triangle, partId, triangleIndex);
  }
  bool separated(const btVector3& n, const btVector3* triangle) const {
    if (apart(n, triangle)) return true;
    for (int i = 0; i < 3; ++i) {
      const btVector3 side = (triangle[(i + 1) % 3] - triangle[i]).cross(n);
      const btScalar sideLength = side.length();
      if (sideLength > btScalar(1e-12) && apart(side / sideLength, triangle)) return true;
    }
    const btMatrix3x3& basis = convex.toMesh.getBasis();
    for (int i = 0; i < 3; ++i)
      if (apart(basis.getColumn(i), triangle)) return true;
    return false;
  }
  btTriangleCallback& next;
  const ConvexInMesh& convex;
  btScalar reach;
};

/// Bullet's convex-against-mesh contacts, telling the mesh which convex asks. It
/// adds no members: the dispatcher's pool holds it in a slot of the base's size.
class AskingConvexConcave : public btConvexConcaveCollisionAlgorithm {
public:
  using btConvexConcaveCollisionAlgorithm::btConvexConcaveCollisionAlgorithm;
  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const bool convexFirst = body0->getCollisionShape()->isConvex();
    const btCollisionObjectWrapper* convex = convexFirst ? body0 : body1;
    const btCollisionObjectWrapper* mesh = convexFirst ? body1 : body0;
    // Only a CullingDispatcher registers this algorithm.
    MeshContactCulling& culling = static_cast<CullingDispatcher*>(m_dispatcher)->culling;
    if (!culling.on || !convex->getCollisionShape()->isConvex()) {
      btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, info, result);
      return;
    }
    const ConvexInMesh asking{static_cast<const btConvexShape*>(convex->getCollisionShape()),
                              mesh->getWorldTransform().inverse() * convex->getWorldTransform(),
                              result->m_closestPointDistanceThreshold, &culling};
    if (clearOfEveryTriangle(asking, *mesh)) return;
    gAsking = &asking;
    btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, info, result);
    gAsking = nullptr;
  }

  /// True when Bullet's search would meet no triangle and has no point to refresh:
  /// the convex's box, as Bullet widens it, lies clear of every triangle's box.
  bool clearOfEveryTriangle(const ConvexInMesh& asking, const btCollisionObjectWrapper& mesh) {
    const auto& shape = static_cast<const CulledTriangleMesh&>(*mesh.getCollisionShape());
    if (!shape.grid) return false;
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
      if (manifolds[i]->getNumContacts() > 0) return false;
    btVector3 low, high;
    asking.shape->getAabb(asking.toMesh, low, high);
    const btScalar reach = shape.getMargin() + asking.extraReach + kSlack;
    const btVector3 extra(reach, reach, reach);
    return !shape.grid->mayMeet(low - extra, high + extra);
  }

  template <bool Swapped>
  struct Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
      void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(AskingConvexConcave));
      return new (memory) AskingConvexConcave(ci, body0, body1, Swapped);
    }
  };
};
static_assert(sizeof(AskingConvexConcave) == sizeof(btConvexConcaveCollisionAlgorithm));

} // namespace

void CulledTriangleMesh::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                             const btVector3& aabbMax) const {
  if (gAsking && typeid(*callback) == typeid(btConvexTriangleCallback)) {
    const auto* contacts = static_cast<const btConvexTriangleCallback*>(callback);
    if (const btPersistentManifold* manifold = contacts->m_manifoldPtr) {
      // A point is kept while the shapes, margins taken off, are within the breaking
      // distance; the support above includes the convex's margin, so the mesh's is left.
      const btScalar reach =
          manifold->getContactBreakingThreshold() + getMargin() + gAsking->extraReach + kSlack;
      NearTriangleFilter filter(*callback, *gAsking, reach);
      btBvhTriangleMeshShape::processAllTriangles(&filter, aabbMin, aabbMax);
      return;
    }
  }
  btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
}

void CulledTriangleMesh::registerWith(CullingDispatcher& dispatcher) {
  static AskingConvexConcave::Create<false> convexFirst;
  static AskingConvexConcave::Create<true> meshFirst;
  for (int convex = 0; convex < CONCAVE_SHAPES_START_HERE; ++convex) {
    if (!btBroadphaseProxy::isConvex(convex)) continue;
    dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_MESH_SHAPE_PROXYTYPE, &convexFirst);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convex, &meshFirst);
  }
}

} // namespace engine::physics_detail
