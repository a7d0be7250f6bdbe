#pragma once
// Private to engine/physics: the Bullet side of the physics world. Only the
// module's own .cpp files include this header.
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/CulledTriangleMesh.h"
#include "engine/physics/internal/MeshLeafGrid.h"

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
class Transform;
class Collider;
class RigidBody;
class PhysicsWorld;
} // namespace engine

namespace engine::physics_detail {

struct Impl;
struct BodyState;
struct ColliderState;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// What a btCollisionObject's user pointer points at: a body or a lone collider.
struct ObjectTag {
  BodyState* body = nullptr;
  ColliderState* collider = nullptr;
  /// Layers of the object's colliders, and the layers any of them touch.
  std::uint32_t layerBits = 0;
  std::uint32_t collideMask = 0;
};

/// A triangle mesh in Bullet form with its object's scale applied, shared by
/// every collider of the same mesh at the same scale. (Bullet smooths inner
/// edges only on unscaled mesh shapes, so the scale goes into the vertices.)
struct MeshData {
  ~MeshData();
  std::weak_ptr<Mesh> source;
  std::uint64_t version = 0;
  Vec3 scale{1.0f};
  /// The winding is turned (or, under a mirroring scale, kept) so that Bullet's
  /// normal is our outward one.
  std::vector<float> vertices;    // xyz
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<btTriangleInfoMap> edges; // smooths contacts over inner edges
  /// Null when the shape's tree does not suit one.
  std::unique_ptr<MeshLeafGrid> grid;
};

/// Geometry of a shape for our own ray tests, in the shape's frame (no scale
/// except for triangle meshes, which keep the object's signed scale).
struct RayShape {
  ColliderKind kind = ColliderKind::box;
  bool hull = false;
  Vec3 halfExtents{0.0f};        // box
  float radius = 0.0f;           // sphere, capsule
  float halfHeight = 0.0f;       // capsule: half the length of its straight part
  int axis = 1;                  // capsule
  std::vector<Vec4> planes;      // hull: n.x, n.y, n.z, d with n·p <= d inside
  btBvhTriangleMeshShape* mesh = nullptr; // triangle mesh, scale applied
  MeshData* meshData = nullptr;           // its vertices, indices and ray grid
};

struct ColliderState {
  ColliderState(Impl& impl, Collider& collider, std::uint32_t id);
  ~ColliderState();

  Impl* impl;
  Collider* collider;
  std::uint32_t id;
  Transform* transform;
  std::uint64_t version = 0;       // of the transform, when last read
  BodyState* body = nullptr;       // owner, or null for a static collider
  int layer = 0;                   // as last read

  btCollisionShape* shape = nullptr;      // ownShape, or the shared mesh's
  std::unique_ptr<btCollisionShape> ownShape;
  std::shared_ptr<MeshData> mesh;
  MeshPtr meshSource;              // kept alive while used
  std::uint64_t meshVersion = 0;   // of meshSource when built
  RayShape ray;
  Vec3 builtScale{0.0f};
  bool shapeDirty = true;
  bool poseDirty = true;

  /// Static and trigger colliders have a collision object of their own.
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  /// Shape frame relative to the body's object (position, rotation; metres).
  btTransform relative = btTransform::getIdentity();
  int childIndex = -1;             // in the body's compound

  bool ownObject() const { return body == nullptr || isTrigger(); }
  bool isTrigger() const;
  int liveLayer() const;
  /// World frame of the shape.
  btTransform worldPose() const;
};

struct BodyState {
  BodyState(Impl& impl, RigidBody& body, std::uint32_t id);
  ~BodyState();

  Impl* impl;
  RigidBody* body;
  std::uint32_t id;
  Transform* transform;
  std::uint64_t version = 0;
  ObjectTag tag;
  bool leaving = false;            // being removed: no collider may join it

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderState*> solids;   // members, compound children first
  std::vector<ColliderState*> children; // compound order
  std::vector<ColliderState*> triggers;
  bool structureDirty = true;
  bool massDirty = true;
  bool inWorld = false;
  bool kinematicInWorld = false;   // the mode it was added with

  Vec3 com{0.0f};                  // object frame, metres
  Vec3 inertia{1.0f};
  Vec3 halfExtents{0.0f};          // of the shape's box, in its own frame: for continuous detection
  Vec3 force{0.0f};                // N, world, until the next step
  Vec3 torque{0.0f};               // N·m, world
  Vec3 preVelocity{0.0f};
  btTransform prePose = btTransform::getIdentity();
  bool sleeping = false;           // dynamic and asleep (see RigidBody::canSleep)
  float stillTime = 0.0f;          // s nearly still, towards sleep
  bool moveTarget = false;         // kinematic: a pose set by movePosition/moveRotation
  Vec3 targetPosition{0.0f};
  Quat targetRotation{1, 0, 0, 0};
  /// Kinematic: the pose and velocities Bullet last worked out from a pose that had
  /// not moved since the step before (see SteppedDynamicsWorld).
  bool steadySaved = false;
  btTransform savedPose = btTransform::getIdentity();
  btVector3 savedLinear{0, 0, 0}, savedAngular{0, 0, 0};
  btScalar savedStep = 0;

  bool dynamic() const;
  /// Pose of the body's object from the centre-of-mass frame.
  void objectPose(Vec3& position, Quat& rotation) const;
  btTransform comFrame(const Vec3& position, const Quat& rotation) const;
};

/// One touching pair of colliders, as collected in a step.
struct PairRecord {
  std::uint64_t key = 0;
  ColliderState* a = nullptr;     // the lower id
  ColliderState* b = nullptr;
  bool trigger = false;
  bool touching = false;
  float impulse = 0.0f;
  std::uint32_t first = 0, count = 0; // into Impl::points
};

struct PointRecord {
  std::uint64_t key;
  ContactPoint point;             // normal from b towards a
  float impulse;
  float distance;
  ColliderState* a;
  ColliderState* b;
};

struct EnterEvent {
  Handle<Collider> a, b;
  bool trigger = false;
  Vec3 relativeVelocity{0.0f};    // a minus b
  float impulse = 0.0f;
  std::uint32_t first = 0, count = 0; // into Impl::eventPoints
};

/// Bullet skips pairs whose objects both sleep; a trigger keeps reporting whatever
/// it overlaps, asleep or not.
class Dispatcher : public CullingDispatcher {
public:
  using CullingDispatcher::CullingDispatcher;
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

/// Bullet's world, minus repeated work: each step Bullet works a kinematic body's
/// velocity out of its last two poses; for a body that stands still, untouched
/// since the last step, that gives what it gave then, so it is kept.
class SteppedDynamicsWorld : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  /// Where the bodies are listed: only bodies can be awake (every object of our own
  /// sleeps), so refreshing boxes need not visit every object of the world.
  Impl* impl = nullptr;

protected:
  void saveKinematicState(btScalar timeStep) override;
  void updateAabbs() override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;
};

struct Impl final : TransformWatcher {
  Impl(World& world, PhysicsWorld& owner);
  ~Impl();

  /// Bullet keeps 4096 contacts and 4096 pair algorithms in pools made up front
  /// (4 MiB); a game's world touches a few dozen at once, and past the pools
  /// Bullet takes memory as it needs it.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  World* world;
  PhysicsWorld* owner;
  Layers layers;
  std::uint64_t matrixSeen = 0;
  float lastDt = 1.0f / 60.0f;

  btDefaultCollisionConfiguration config{poolSizes()};
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedDynamicsWorld dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;
  Vec3 gravity{0.0f, -9.81f, 0.0f};

  std::vector<ColliderState*> colliders;
  std::vector<BodyState*> bodies;
  std::uint32_t nextId = 1;
  /// Grows with every change a sync must read besides the transforms (joining,
  /// leaving, owners, shapes, mass, mode); with both unchanged a query's sync is a no-op.
  std::uint64_t edits = 1;
  std::uint64_t syncedEdits = 0;
  void edited() { ++edits; }
  /// The colliders and the body on one transform, which hear of its moves.
  struct Watch {
    std::vector<ColliderState*> colliders;
    BodyState* body = nullptr;
    bool queued = false; // in moved
  };
  std::unordered_map<Transform*, Watch> watches;
  std::vector<Transform*> moved;                    // since the last sync
  std::vector<ColliderState*> movedColliders;       // scratch of a sync
  std::vector<BodyState*> movedBodies;
  std::vector<btCollisionObject*> awake;            // scratch of updateAabbs
  std::uint64_t seenLayerChanges = 0, seenMeshChanges = 0;
  void transformMoved(Transform& t) override;
  void watch(Transform& t, ColliderState* c, BodyState* b);
  void unwatch(Transform& t, ColliderState* c, BodyState* b);
  std::vector<std::shared_ptr<MeshData>> meshCache; // kept while the source mesh lives

  // Contacts.
  std::vector<PointRecord> points;
  std::vector<PointRecord> sweepPoints;  // impacts the sweeps ended in this step
  std::vector<btCollisionObject*> sweepCandidates;
  std::vector<btCollisionObject*> wakeCandidates;
  int sleepers = 0;                      // dynamic bodies asleep
  struct Grace {
    std::uint64_t key;
    int steps;
  };
  std::vector<Grace> grace;              // swept impacts, until the contact shows up
  std::vector<PairRecord> pairs;
  std::vector<std::uint64_t> active, nextActive;
  std::vector<EnterEvent> events, dispatching;
  std::vector<ContactPoint> eventPoints, dispatchPoints, flipped;

  // Registration.
  void addCollider(ColliderState& c);
  void removeCollider(ColliderState& c);
  void addBody(BodyState& b);
  void removeBody(BodyState& b);
  BodyState* findOwner(const Collider& c) const;
  /// Moves a collider to a body (or makes it static); force re-files it even when the owner stays.
  void setOwner(ColliderState& c, BodyState* owner, bool force = false);
  void detach(ColliderState& c);

  // Simulation.
  void sync(bool full);
  void syncCollider(ColliderState& c, bool full);
  void syncBody(BodyState& b);
  bool buildShape(ColliderState& c);
  void placeOwnObject(ColliderState& c);
  void readRelative(ColliderState& c);
  void rebuildBody(BodyState& b);
  void updateMass(BodyState& b);
  void applyMassProps(BodyState& b);
  void teleport(BodyState& b);
  /// Bullet looks at the body again from the next step on.
  void wake(BodyState& b);
  /// Wakes the sleeping bodies whose boxes meet this one: what they rest on moved or went.
  void wakeAround(const btBroadphaseProxy* proxy);
  /// After a step: a body that may sleep and has been nearly still long enough sleeps.
  void restOrSleep(BodyState& b, float dt);
  btTransform childTransform(const BodyState& b, const ColliderState& c) const;
  void addBodyToWorld(BodyState& b);
  void removeBodyFromWorld(BodyState& b);
  void addObjectToWorld(ColliderState& c);
  void removeObjectFromWorld(ColliderState& c);
  void refilterAll();
  void step(float dt);
  void sweep(BodyState& b);
  void writeBack(BodyState& b);
  void collectContacts();
  void dispatchEvents();
  void forgetPairs(std::uint32_t id);

  // Queries.
  std::shared_ptr<MeshData> meshData(const MeshPtr& mesh, const Vec3& scale);
  /// Calls visit(collider, world pose of its shape) for every collider whose box the ray crosses.
  template <class Visit>
  void visitRay(const Vec3& origin, const Vec3& dir, float length, LayerMask mask, QueryTriggers triggers, Visit visit);
  /// The same for up to 32 rays in one walk: visit(ray index, collider, pose). Each
  /// ray meets its colliders in the order visitRay would show them.
  template <class Visit>
  void visitRays(std::span<const Vec3> origins, std::span<const Vec3> dirs, float length, LayerMask mask,
                 QueryTriggers triggers, Visit visit);
  struct RayPacketEntry {
    const btDbvtNode* node;
    std::uint32_t rays;
  };
  std::vector<RayPacketEntry> rayPacketStack;
  bool pairAllowed(const ObjectTag& a, const ObjectTag& b) const;
};

/// Nearest hit of a ray (origin, unit direction, length) on one collider, in world space.
bool rayTest(const ColliderState& c, const btTransform& pose, const Vec3& origin, const Vec3& dir, float maxDistance,
             RaycastHit& hit);

Vec3 safeScale(Vec3 s);

/// The shape's frame in the world: the object's rotation at its (scaled) centre.
btTransform shapeFrame(const ColliderState& c);
/// m³; the box around it for meshes and hulls.
float shapeVolume(const ColliderState& c);

/// The drag law: a velocity is scaled by this once per step of dt.
inline float dragFactor(float drag, float dt) { return 1.0f / (1.0f + dt * drag); }

struct BroadphaseRay : btBroadphaseRayCallback {
  BroadphaseRay(const btVector3& from, const btVector3& to) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = dir.dot(to - from);
  }
};

template <class Visit>
void Impl::visitRay(const Vec3& origin, const Vec3& dir, float length, LayerMask mask, QueryTriggers triggers,
                    Visit visit) {
  struct Callback : BroadphaseRay {
    Callback(const btVector3& from, const btVector3& to, Visit& v, LayerMask m, QueryTriggers t)
        : BroadphaseRay(from, to), visit(v), mask(m), triggers(t) {}
    bool accept(const ColliderState& c) const {
      if (!c.shape) return false;
      if (triggers == QueryTriggers::ignore && c.isTrigger()) return false;
      return mask.contains(c.liveLayer());
    }
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
      if (!tag || (tag->layerBits & mask.bits) == 0) return true; // no collider on a layer asked for
      if (tag->collider) {
        if (accept(*tag->collider)) visit(*tag->collider, object->getWorldTransform());
      } else if (tag->body) {
        const BodyState& b = *tag->body;
        for (const ColliderState* c : b.children)
          if (accept(*c)) visit(*c, object->getWorldTransform() * b.compound->getChildTransform(c->childIndex));
      }
      return true;
    }
    Visit& visit;
    LayerMask mask;
    QueryTriggers triggers;
  };
  btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  Callback cb(from, to, visit, mask, triggers);
  broadphase.rayTest(from, to, cb);
}

template <class Visit>
void Impl::visitRays(std::span<const Vec3> origins, std::span<const Vec3> dirs, float length, LayerMask mask,
                     QueryTriggers triggers, Visit visit) {
  struct Ray {
    btVector3 from, inverse;
    unsigned signs[3];
    btScalar lambdaMax;
  };
  const std::size_t count = std::min<std::size_t>({origins.size(), dirs.size(), 32});
  std::array<Ray, 32> rays;
  for (std::size_t r = 0; r < count; ++r) {
    // As BroadphaseRay sets a single ray up.
    const btVector3 from = toBt(origins[r]), to = toBt(origins[r] + dirs[r] * length);
    const btVector3 dir = (to - from).normalized();
    Ray& ray = rays[r];
    ray.from = from;
    for (int i = 0; i < 3; ++i) {
      ray.inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      ray.signs[i] = ray.inverse[i] < 0.0f;
    }
    ray.lambdaMax = dir.dot(to - from);
  }
  if (count == 0) return;
  auto accept = [&](const ColliderState& c) {
    if (!c.shape) return false;
    if (triggers == QueryTriggers::ignore && c.isTrigger()) return false;
    return mask.contains(c.liveLayer());
  };
  auto process = [&](std::size_t r, const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    // None of its colliders on a layer asked for (the layers are read afresh at
    // every layer change, see sync): nothing to look at.
    if (!tag || (tag->layerBits & mask.bits) == 0) return;
    if (tag->collider) {
      if (accept(*tag->collider)) visit(r, *tag->collider, object->getWorldTransform());
    } else if (tag->body) {
      const BodyState& b = *tag->body;
      for (const ColliderState* c : b.children)
        if (accept(*c)) visit(r, *c, object->getWorldTransform() * b.compound->getChildTransform(c->childIndex));
    }
  };
  const std::uint32_t all = count == 32 ? ~0u : (1u << count) - 1u;
  // Bullet's btDbvtBroadphase::rayTest: the moving set, then the resting one, each
  // depth first with the second child first; a node passes on the rays that cross its box.
  for (const btDbvt& set : broadphase.m_sets) {
    if (!set.m_root) continue;
    rayPacketStack.clear();
    rayPacketStack.push_back({set.m_root, all});
    while (!rayPacketStack.empty()) {
      const RayPacketEntry top = rayPacketStack.back();
      rayPacketStack.pop_back();
      btVector3 bounds[2] = {top.node->volume.Mins(), top.node->volume.Maxs()};
      std::uint32_t crossing = 0;
      for (std::uint32_t left = top.rays; left; left &= left - 1) {
        const int r = std::countr_zero(left);
        btScalar tmin = 1.0f;
        if (btRayAabb2(rays[r].from, rays[r].inverse, rays[r].signs, bounds, tmin, 0.0f, rays[r].lambdaMax))
          crossing |= 1u << r;
      }
      if (!crossing) continue;
      if (top.node->isinternal()) {
        rayPacketStack.push_back({top.node->childs[0], crossing});
        rayPacketStack.push_back({top.node->childs[1], crossing});
      } else {
        auto* proxy = static_cast<const btBroadphaseProxy*>(top.node->data);
        for (std::uint32_t left = crossing; left; left &= left - 1) process(static_cast<std::size_t>(std::countr_zero(left)), proxy);
      }
    }
  }
}

} // namespace engine::physics_detail
