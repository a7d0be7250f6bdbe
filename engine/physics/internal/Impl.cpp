// The physics world's bookkeeping: who belongs to which body, keeping Bullet in
// step with the scene's transforms, and the step itself.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/CulledTriangleMesh.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Bullet multiplies the frictions of the two sides: this gives the usual 0.6 for a pair.
constexpr float kFriction = 0.7745967f;
// m; a swept body is stopped this far into what it would have passed, so the
// next step finds a contact there (box pairs report overlaps only).
constexpr float kSweepOverlap = 0.002f;
// m; motion that would end less deep than this inside something is left to
// contacts (see allowedDepth).
constexpr float kSweepDepth = 0.04f;
// The cap applies once the body's projected half extent reaches 0.4 m, where a quarter of it is
// already 0.1 m.
constexpr float kSweepDepthMax = 0.1f;
// m; a cast that meets something this close to its start found a contact, not an impact.
constexpr float kSweepTouch = 0.001f;

// Colliders of one body can lie on different layers: filter each pair of child shapes.
bool childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const ColliderState*>(s0->getUserPointer());
  auto* b = static_cast<const ColliderState*>(s1->getUserPointer());
  // A shape without a collider state has no layer to judge, so its pair is let through.
  if (!a || !b) return true;
  // The first test keeps two colliders without a body from counting as parts of the same one,
  // since both pointers would be null and equal.
  if (a->body && a->body == b->body) return false;
  return a->impl->layers.collide(a->layer, b->layer);
}

// Contacts on a mesh's inner edges take the faces' normals, so bodies slide over them.
bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                       const btCollisionObjectWrapper* w1, int part1, int index1) {
  if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    // The Bullet helper wants the triangle's side first, so the two wrappers change places and the
    // triangle's own part and index go with them.
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  }
  return false;
}

// Bullet asks this when two boxes start to overlap and then keeps the pair. A change of layer,
// mask or kinematic mode therefore takes effect by removing the object from the world and adding
// it again.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const Impl& i) : impl(i) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* t0 = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return t0 && t1 && impl.pairAllowed(*t0, *t1);
  }
  const Impl& impl;
};

/// How deep a move may carry a body into a face of this normal and leave it to
/// contacts: a quarter of the body's thickness across the face, within
/// [kSweepDepth, kSweepDepthMax].
float allowedDepth(const btVector3& normal, const btMatrix3x3& basis, const Vec3& halfExtents) {
  // The basis is a pure rotation, so its transpose is its inverse and brings the world normal into
  // the body's frame.
  btVector3 local = basis.transpose() * normal;
  float thickness = std::fabs(local.x()) * halfExtents.x + std::fabs(local.y()) * halfExtents.y +
                    std::fabs(local.z()) * halfExtents.z;
  // For half extents (0.5, 0.1, 1), a face met along y gives 0.1 * 0.25 = 0.025, raised to 0.04;
  // one met along x gives 0.125, lowered to 0.1.
  return math::clamp(0.25f * thickness, kSweepDepth, kSweepDepthMax);
}

/// Convex sweep that skips the body itself, triggers, other layers, and whatever
/// the step would not carry it deep into (resting and sliding contacts).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btTransform& from, const btTransform& to, const BodyState& self, std::uint32_t mask,
                const btMatrix3x3& basis)
      : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()), self(self), mask(mask),
        motion(to.getOrigin() - from.getOrigin()), length(motion.length()), basis(basis) {}
  // Replaces Bullet's group and mask test, which could not tell layers apart here because all
  // objects join with the same default groups.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!proxy) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Triggers carry the no-contact-response flag, so this also drops the body's own triggers,
    // whose tags name a collider and not the body.
    if (object == self.rb.get() || !object->hasContactResponse()) return false;
    auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag || tag->body == &self) return false;
    return (tag->layerBits & mask) != 0;
  }
  // Returning 1 without calling the base rejects a hit: the closest fraction so far stays as it
  // was, so another surface can still be found.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    r.m_hitNormalLocal = n;
    // The normal is in world space now; without this the base class would rotate it a second time.
    normalInWorldSpace = true;
    // Touching at the start (resting, sliding): contacts handle it; the cast's
    // normal there is an edge's rather than the face's.
    if (r.m_hitFraction * length < kSweepTouch) return 1;
    // The part of the move left after the impact, measured into the surface. A 1 m move straight
    // at a wall, hit at fraction 0.3, leaves 0.7 m; a move away from the surface gives a negative
    // depth and is rejected below.
    float depth = -n.dot(motion) * (1 - r.m_hitFraction);
    if (depth < allowedDepth(n, basis, self.halfExtents)) return 1;
    // For a compound, Bullet passes the child's index in the triangle field; sweep() uses it to
    // find which collider was hit.
    hitChild = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int hitChild = -1;
  const BodyState& self;
  std::uint32_t mask;
  btVector3 motion;
  float length;
  btMatrix3x3 basis;
};

/// A swept shape against one triangle mesh, skipping faces the move runs along:
/// resting and sliding on a road costs no casts that way.
struct MeshSweep : btTriangleConvexcastCallback {
  MeshSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to, const btTransform& mesh,
            float margin, float bestSoFar, const BodyState& body)
      : btTriangleConvexcastCallback(shape, from, to, mesh, margin), motion(to.getOrigin() - from.getOrigin()),
        length(motion.length()), basis(to.getBasis()), body(body) {
    // Starting from the best hit of earlier casts means a triangle is reported only if it is met
    // sooner than that.
    m_hitFraction = bestSoFar;
  }
  void processTriangle(btVector3* t, int partId, int triangleIndex) override {
    btVector3 n = m_triangleToWorld.getBasis() * (t[1] - t[0]).cross(t[2] - t[0]);
    // A triangle with practically no area has no usable normal.
    if (n.length2() < 1e-20f) return;
    n.normalize();
    allowed = allowedDepth(n, basis, body.halfExtents);
    // What remains after an impact is at most the whole move, so if the whole move is not deep
    // enough, no hit on this face could pass the test in reportHit.
    if (std::fabs(n.dot(motion)) < allowed) return; // could not end deep inside this face
    face = n.dot(motion) < 0 ? n : -n;              // either side, facing the move
    btTriangleConvexcastCallback::processTriangle(t, partId, triangleIndex);
  }
  // Returning with m_hitFraction unchanged rejects the hit. The normal Bullet offers is ignored in
  // favour of the face's, which does not tilt when the shape meets an edge.
  btScalar reportHit(const btVector3&, const btVector3& point, btScalar fraction, int, int) override {
    if (fraction * length < kSweepTouch) return m_hitFraction;
    if (-face.dot(motion) * (1 - fraction) < allowed) return m_hitFraction;
    hit = true;
    hitNormal = face;
    hitPoint = point;
    m_hitFraction = fraction;
    return fraction;
  }
  btVector3 motion;
  float length;
  btMatrix3x3 basis; // the body's, at the end of the move
  const BodyState& body;
  // This and the face are set by processTriangle for the triangle being cast and read by reportHit
  // during that same cast.
  float allowed = kSweepDepth;
  btVector3 face{0, 1, 0};
  bool hit = false;
  btVector3 hitNormal{0, 1, 0}, hitPoint{0, 0, 0};
};

/// Collects the collision objects whose boxes meet a box.
struct BoxQuery : btBroadphaseAabbCallback {
  // Results are appended to the caller's vector, so the caller empties it between queries.
  explicit BoxQuery(std::vector<btCollisionObject*>& out) : found(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<btCollisionObject*>& found;
};

bool sameScale(const Vec3& a, const Vec3& b) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-4f * std::max(std::fabs(a[i]), std::fabs(b[i]))) return false;
  return true;
}

// Origins may differ by less than a micrometre. The absolute value of the dot product is taken
// because q and -q are the same rotation.
bool sameTransform(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

} // namespace

// ------------------------------------------------------------------ states

ColliderState::ColliderState(Impl& i, Collider& c, std::uint32_t ident)
    : impl(&i), collider(&c), id(ident), transform(&c.transform()) {
  // A tag names either a collider, for an object of its own, or a body, for a compound; code that
  // gets a tag back from Bullet tells the two apart by which pointer is set.
  tag.collider = this;
}
ColliderState::~ColliderState() = default;
bool ColliderState::isTrigger() const { return collider->isTrigger(); }
// The object's layer at this moment. The cached layer is the one the filters work with, and it
// follows at the next full sync.
int ColliderState::liveLayer() const { return collider->gameObject().layer(); }

// Prefers what Bullet holds: the collider's own object if it is in the world, then its place
// within the body's compound. Before either exists, the pose comes from the scene transform.
btTransform ColliderState::worldPose() const {
  if (ownObject() && object && object->getBroadphaseHandle()) return object->getWorldTransform();
  if (body && childIndex >= 0 && body->rb) return body->rb->getWorldTransform() * body->compound->getChildTransform(childIndex);
  return shapeFrame(*this);
}

BodyState::BodyState(Impl& i, RigidBody& b, std::uint32_t ident)
    : impl(&i), body(&b), id(ident), transform(&b.transform()), compound(std::make_unique<btCompoundShape>()) {
  tag.body = this;
}
BodyState::~BodyState() = default;
// Reads the mode the body joined the world with, not the component's flag. A switch thus reaches
// the pair filter together with the re-adding in syncBody.
bool BodyState::dynamic() const { return !kinematicInWorld; }

// Bullet places a body by its centre of mass, so the rotated offset is taken off again. With com
// (0, 1, 0) and no rotation, a Bullet body at height 5 means an object at height 4. The Bullet
// body must exist.
void BodyState::objectPose(Vec3& position, Quat& rotation) const {
  const btTransform& t = rb->getWorldTransform();
  rotation = toQuat(t.getRotation());
  position = toVec(t.getOrigin()) - rotation * com;
}

// The inverse of objectPose: from the object's position and rotation to the frame Bullet uses for
// the body.
btTransform BodyState::comFrame(const Vec3& position, const Quat& rotation) const {
  return btTransform(toBt(rotation), toBt(position + rotation * com));
}

// ------------------------------------------------------------------ world

bool Dispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (!body0->isActive() && !body1->isActive())
    return (!body0->hasContactResponse() || !body1->hasContactResponse()) && body0->checkCollideWith(body1) &&
           body1->checkCollideWith(body0);
  return btCollisionDispatcher::needsCollision(body0, body1);
}

namespace {
bool sameBits(const btVector3& a, const btVector3& b) {
  return std::bit_cast<std::uint32_t>(a.x()) == std::bit_cast<std::uint32_t>(b.x()) &&
         std::bit_cast<std::uint32_t>(a.y()) == std::bit_cast<std::uint32_t>(b.y()) &&
         std::bit_cast<std::uint32_t>(a.z()) == std::bit_cast<std::uint32_t>(b.z());
}
bool sameBits(const btTransform& a, const btTransform& b) {
  return sameBits(a.getOrigin(), b.getOrigin()) && sameBits(a.getBasis()[0], b.getBasis()[0]) &&
         sameBits(a.getBasis()[1], b.getBasis()[1]) && sameBits(a.getBasis()[2], b.getBasis()[2]);
}
} // namespace

void SteppedDynamicsWorld::saveKinematicState(btScalar timeStep) {
  // What Bullet's own does, body by body (no body's result depends on another's).
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
    auto* tag = static_cast<const ObjectTag*>(body->getUserPointer());
    BodyState* state = tag ? tag->body : nullptr;
    const btTransform& pose = body->getWorldTransform();
    // Bullet would read the same pose twice and the same step: the same velocities come out.
    if (state && state->steadySaved && timeStep == state->savedStep && sameBits(pose, state->savedPose) &&
        sameBits(body->getInterpolationWorldTransform(), state->savedPose) &&
        sameBits(body->getLinearVelocity(), state->savedLinear) &&
        sameBits(body->getAngularVelocity(), state->savedAngular) &&
        sameBits(body->getInterpolationLinearVelocity(), state->savedLinear) &&
        sameBits(body->getInterpolationAngularVelocity(), state->savedAngular))
      continue;
    const bool steady = sameBits(body->getInterpolationWorldTransform(), pose);
    body->saveKinematicState(timeStep);
    if (!state) continue;
    state->steadySaved = steady;
    state->savedPose = body->getWorldTransform();
    state->savedLinear = body->getLinearVelocity();
    state->savedAngular = body->getAngularVelocity();
    state->savedStep = timeStep;
  }
}

void SteppedDynamicsWorld::updateAabbs() {
  if (!impl || m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  // Bullet's own walks every object for the awake ones, in the world's order.
  std::vector<btCollisionObject*>& awake = impl->awake;
  awake.clear();
  for (BodyState* b : impl->bodies)
    if (b->inWorld && b->rb->isActive()) awake.push_back(b->rb.get());
  std::sort(awake.begin(), awake.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (btCollisionObject* object : awake) updateSingleAabb(object);
}

void SteppedDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  // Bullet's, less the damping of bodies without any (a factor of exactly 1) and the
  // prediction for sleeping ones (nothing reads it before they wake and predict again).
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
    if (body->getLinearDamping() != btScalar(0) || body->getAngularDamping() != btScalar(0)) body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

void SteppedDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  // Bullet predicts every body's move to see whether a swept contact is due; with no
  // body asking for Bullet's own sweeps (ours come after the step) none ever is.
  bool sweeps = m_predictiveManifolds.size() > 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size() && !sweeps; ++i)
    sweeps = m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != btScalar(0);
  if (sweeps) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    return;
  }
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
}

void SteppedDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  // With no joint and no contact point anywhere, the solver would hand every body its
  // own velocity back, and no sleeping body shares an island with an awake one for
  // the island pass to wake: there is nothing to solve.
  bool work = getNumConstraints() > 0;
  for (int i = 0; i < m_dispatcher1->getNumManifolds() && !work; ++i)
    work = m_dispatcher1->getManifoldByIndexInternal(i)->getNumContacts() > 0;
  if (!work && impl && impl->sleepers > 0)
    for (const BodyState* asleep : impl->bodies) {
      if (!asleep->sleeping || !asleep->inWorld) continue;
      for (const BodyState* awake : impl->bodies)
        if (awake->inWorld && !awake->kinematicInWorld && !awake->sleeping &&
            awake->rb->getIslandTag() == asleep->rb->getIslandTag())
          work = true;
    }
  if (work) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

Impl::Impl(World& w, PhysicsWorld& o)
    : world(&w), owner(&o), dispatcher(&config), dynamics(&dispatcher, &broadphase, &solver, &config) {
  dynamics.impl = this;
  CulledTriangleMesh::registerWith(dispatcher);
  filter = std::make_unique<PairFilter>(*this);
  dynamics.getPairCache()->setOverlapFilterCallback(filter.get());
  dynamics.setGravity(btVector3(0, 0, 0)); // we integrate gravity ourselves, per body
  dynamics.setForceUpdateAllAabbs(false);
  // Push overlapping bodies apart without giving them speed (Bullet's default does
  // that only for deep overlaps).
  dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  gCompoundChildShapePairCallback = &childPairAllowed;
  gCompoundCompoundChildShapePairCallback = &childPairAllowed;
  gContactAddedCallback = &smoothMeshContact;
  matrixSeen = layers.matrixVersion();
}

Impl::~Impl() {
  for (auto& [transform, watch] : watches) transform->setWatcher(nullptr);
  watches.clear();
  for (ColliderState* c : colliders) removeObjectFromWorld(*c);
  for (BodyState* b : bodies) removeBodyFromWorld(*b);
  // Components that outlive the world lose their registration with it.
  std::vector<ColliderState*> cs = colliders;
  std::vector<BodyState*> bs = bodies;
  colliders.clear();
  bodies.clear();
  for (ColliderState* c : cs) Collider::releaseState(*c->collider);
  for (BodyState* b : bs) RigidBody::releaseState(*b->body);
}

bool Impl::pairAllowed(const ObjectTag& a, const ObjectTag& b) const {
  // A trigger has an object of its own even when it belongs to a body, so the body is looked up
  // through the collider too.
  const BodyState* ba = a.body ? a.body : (a.collider ? a.collider->body : nullptr);
  const BodyState* bb = b.body ? b.body : (b.collider ? b.collider->body : nullptr);
  if (ba && ba == bb) return false;
  bool dynamicA = ba && ba->dynamic(), dynamicB = bb && bb->dynamic();
  if (!dynamicA && !dynamicB) {
    // Without a moving body only triggers meet, and only when a body is involved.
    bool trigger = (a.collider && a.collider->isTrigger()) || (b.collider && b.collider->isTrigger());
    // A trigger on a kinematic body can meet a static collider, but two static colliders do not
    // pair even if one is a trigger.
    if (!trigger || (!ba && !bb)) return false;
  }
  // For a body with children on several layers, both values are unions, so this is a coarse test:
  // it passes if some child may meet the other side. childPairAllowed then decides for each pair
  // of children.
  return (a.collideMask & b.layerBits) != 0;
}

// ------------------------------------------------------------ registration

BodyState* Impl::findOwner(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (RigidBody* rb = t->gameObject().getComponent<RigidBody>()) {
      // A body that has no state, is leaving or belongs to another world is passed over and the
      // walk goes on upwards, so its colliders fall to the next body above, or to none.
      BodyState* s = rb->state();
      if (s && !s->leaving && s->impl == this) return s;
    }
  return nullptr;
}

void Impl::watch(Transform& t, ColliderState* c, BodyState* b) {
  Watch& w = watches[&t];
  if (c) w.colliders.push_back(c);
  if (b) w.body = b;
  t.setWatcher(this);
}

void Impl::unwatch(Transform& t, ColliderState* c, BodyState* b) {
  auto it = watches.find(&t);
  if (it == watches.end()) return;
  Watch& w = it->second;
  if (c) std::erase(w.colliders, c);
  if (b && w.body == b) w.body = nullptr;
  if (w.colliders.empty() && !w.body) {
    watches.erase(it);
    t.setWatcher(nullptr);
  }
}

void Impl::transformMoved(Transform& t) {
  auto it = watches.find(&t);
  if (it == watches.end() || it->second.queued) return;
  it->second.queued = true;
  moved.push_back(&t);
}

void Impl::addCollider(ColliderState& c) {
  edited();
  watch(*c.transform, &c, nullptr);
  colliders.push_back(&c);
  c.layer = c.liveLayer();
  c.version = c.transform->version();
  c.shapeDirty = true;
  setOwner(c, findOwner(*c.collider), true);
}

void Impl::removeCollider(ColliderState& c) {
  edited();
  unwatch(*c.transform, &c, nullptr);
  detach(c);
  forgetPairs(c.id);
  std::erase(colliders, &c);
}

void Impl::detach(ColliderState& c) {
  if (BodyState* b = c.body) {
    // Erased from both lists, so this does not depend on the trigger flag still being what it was
    // when the collider was listed.
    std::erase(b->solids, &c);
    std::erase(b->triggers, &c);
    c.body = nullptr;
    // The compound must let go of the shape before the shape can go.
    if (c.childIndex >= 0) {
      // The collider has already left the solids, so the rebuild lays the compound out without it.
      // This happens at once and not at the next sync, because the shape may be destroyed right
      // after this call.
      c.childIndex = -1;
      rebuildBody(*b);
    }
  }
  c.childIndex = -1;
  // Its own object leaves too: the static or kinematic flag depends on having a body and is set
  // only when the object joins.
  removeObjectFromWorld(c);
}

void Impl::setOwner(ColliderState& c, BodyState* o, bool force) {
  if (c.body == o && !force) return;
  edited();
  detach(c);
  c.body = o;
  if (o) {
    (c.isTrigger() ? o->triggers : o->solids).push_back(&c);
    o->structureDirty = true;
  }
  c.poseDirty = true;
}

void Impl::addBody(BodyState& b) {
  edited();
  watch(*b.transform, nullptr, &b);
  bodies.push_back(&b);
  b.version = 0; // read the pose at the next sync
  std::vector<Collider*> below;
  b.body->gameObject().getComponentsInChildren<Collider>(below);
  for (Collider* col : below) {
    ColliderState* c = col->state();
    if (!c || c->impl != this) continue;
    BodyState* o = findOwner(*col);
    if (o != c->body) setOwner(*c, o);
  }
}

void Impl::removeBody(BodyState& b) {
  edited();
  unwatch(*b.transform, nullptr, &b);
  b.leaving = true;
  std::vector<ColliderState*> members = b.solids;
  members.insert(members.end(), b.triggers.begin(), b.triggers.end());
  for (ColliderState* c : members) setOwner(*c, findOwner(*c->collider));
  removeBodyFromWorld(b);
  std::erase(bodies, &b);
}

// -------------------------------------------------------------------- sync

void Impl::sync(bool full) {
  // Rays and forces at points ask before each use, several times a step: the usual
  // answer, nothing new, comes first.
  if (!full && moved.empty() && edits == syncedEdits && GameObject::layerChanges() == seenLayerChanges &&
      layers.matrixVersion() == matrixSeen)
    return;
  bool refilter = false;
  if (layers.matrixVersion() != matrixSeen) {
    matrixSeen = layers.matrixVersion();
    refilter = full = true;
  }
  // Beyond what moved, a full look reads the layers and the meshes: with no layer
  // and no mesh changed anywhere since, there is nothing more for it to find. A
  // layer change is read at once, so the layers kept for queries are never stale.
  if (GameObject::layerChanges() != seenLayerChanges) full = true;
  if (full && !refilter && GameObject::layerChanges() == seenLayerChanges &&
      Mesh::changesAnywhere() == seenMeshChanges)
    full = false;
  // Rays and forces at points ask before each use, several times a step: with no
  // watched transform moved and nothing edited since the last look, there is nothing new.
  if (!full && moved.empty() && edits == syncedEdits) return;
  if (full || edits != syncedEdits) {
    syncedEdits = edits;
    if (full) {
      seenLayerChanges = GameObject::layerChanges();
      seenMeshChanges = Mesh::changesAnywhere();
    }
    for (Transform* t : moved)
      if (auto it = watches.find(t); it != watches.end()) it->second.queued = false;
    moved.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) syncCollider(*colliders[i], full);
    for (std::size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i]);
  } else {
    // Only what sits on a moved transform, in the order a look at everything takes.
    movedColliders.clear();
    movedBodies.clear();
    for (Transform* t : moved) {
      auto it = watches.find(t);
      if (it == watches.end()) continue;
      it->second.queued = false;
      movedColliders.insert(movedColliders.end(), it->second.colliders.begin(), it->second.colliders.end());
      if (it->second.body) movedBodies.push_back(it->second.body);
    }
    moved.clear();
    auto byId = [](const auto* a, const auto* b) { return a->id < b->id; };
    std::sort(movedColliders.begin(), movedColliders.end(), byId);
    for (ColliderState* c : movedColliders) {
      syncCollider(*c, false);
      // A moved or reshaped member reshapes its body.
      if (c->body) movedBodies.push_back(c->body);
    }
    std::sort(movedBodies.begin(), movedBodies.end(), byId);
    movedBodies.erase(std::unique(movedBodies.begin(), movedBodies.end()), movedBodies.end());
    for (BodyState* b : movedBodies) syncBody(*b);
  }
  if (refilter) refilterAll();
}

void Impl::syncCollider(ColliderState& c, bool full) {
  std::uint64_t v = c.transform->version();
  if (v != c.version) {
    c.version = v;
    c.poseDirty = true;
    // A new version can also come from a change of parent, so the owning body is looked up again.
    BodyState* o = findOwner(*c.collider);
    if (o != c.body) setOwner(c, o);
  }
  if (full) {
    int layer = c.liveLayer();
    if (layer != c.layer) {
      c.layer = layer;
      c.poseDirty = true;
      // The pose mark set just above makes placeOwnObject add it again further down in this call.
      removeObjectFromWorld(c); // re-added with the new layer
      if (c.body && !c.isTrigger()) c.body->structureDirty = true;
    }
    if (c.meshSource && c.meshSource->version() != c.meshVersion) c.shapeDirty = true;
  }
  // Scale is built into the shape and cannot be changed by moving it, so a pose change that also
  // alters the scale forces a rebuild.
  if (!c.shapeDirty && c.poseDirty && c.shape && !sameScale(safeScale(c.transform->lossyScale()), c.builtScale))
    c.shapeDirty = true;
  if (c.shapeDirty) {
    if (c.childIndex >= 0) {
      // The compound lets go of every child now; syncBody lays them out again.
      BodyState& b = *c.body;
      while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
      // Emptying the compound makes the indices of all its children invalid, not just this one's.
      for (ColliderState* s : b.children) s->childIndex = -1;
      b.children.clear();
      b.structureDirty = true;
    }
    removeObjectFromWorld(c);
    // By now neither the compound nor the collider's own object uses the old shape, so it can be
    // replaced.
    buildShape(c);
    c.poseDirty = true;
    if (c.body && !c.isTrigger()) c.body->structureDirty = true;
  }
  if (c.poseDirty) {
    c.poseDirty = false;
    if (c.body) {
      btTransform before = c.relative;
      readRelative(c);
      // Moving the whole body leaves the relative pose as it was and costs nothing here; only a
      // collider shifted within its body changes the centre of mass and inertia.
      if (!c.isTrigger() && c.childIndex >= 0 && !sameTransform(before, c.relative)) c.body->massDirty = true;
    }
    if (c.ownObject()) placeOwnObject(c);
  }
}

void Impl::readRelative(ColliderState& c) {
  // This is the object's frame, not the centre of mass: childTransform subtracts com later, so the
  // relative pose stays valid when com changes.
  btTransform bodyFrame(toBt(c.body->transform->rotation()), toBt(c.body->transform->position()));
  c.relative = bodyFrame.inverse() * shapeFrame(c);
}

void Impl::placeOwnObject(ColliderState& c) {
  if (!c.shape) {
    removeObjectFromWorld(c);
    return;
  }
  btTransform pose = shapeFrame(c);
  if (c.object && c.object->getBroadphaseHandle()) {
    const bool solid = !c.isTrigger();
    if (solid) wakeAround(c.object->getBroadphaseHandle());
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    dynamics.updateSingleAabb(c.object.get());
    if (solid) wakeAround(c.object->getBroadphaseHandle());
    return;
  }
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.tag);
    c.object->setFriction(kFriction);
    c.object->setRestitution(0);
  }
  c.tag.layerBits = 1u << c.layer;
  c.tag.collideMask = layers.collisionMask(c.layer).bits;
  int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK; // inner-edge smoothing
  c.object->setCollisionShape(c.shape);
  c.object->setCollisionFlags(flags);
  c.object->setWorldTransform(pose);
  c.object->setInterpolationWorldTransform(pose);
  dynamics.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Own objects never move by themselves (a body's triggers are moved with it, box
  // and all): Bullet need not refresh their boxes every step.
  c.object->forceActivationState(ISLAND_SLEEPING);
}

void Impl::removeObjectFromWorld(ColliderState& c) {
  if (!c.object || !c.object->getBroadphaseHandle()) return;
  if (!c.isTrigger()) wakeAround(c.object->getBroadphaseHandle());
  dynamics.removeCollisionObject(c.object.get());
}

btTransform Impl::childTransform(const BodyState& b, const ColliderState& c) const {
  // The compound's origin is the centre of mass. With com (0, 1, 0), a collider at height 1.5 in
  // the object sits at 0.5 in the compound.
  return btTransform(btQuaternion::getIdentity(), toBt(-b.com)) * c.relative;
}

// The order matters: a rebuild marks the mass dirty, the mass update settles com, and com is
// needed to place the body. Adding comes last so the body joins with its final layout, mass, pose
// and mode.
void Impl::syncBody(BodyState& b) {
  if (b.inWorld && b.body->isKinematic() != b.kinematicInWorld) removeBodyFromWorld(b); // re-added in its new mode
  if (b.structureDirty) rebuildBody(b);
  if (b.massDirty) updateMass(b);
  std::uint64_t v = b.transform->version();
  if (v != b.version) {
    b.version = v;
    teleport(b);
  }
  if (!b.inWorld) addBodyToWorld(b);
}

void Impl::rebuildBody(BodyState& b) {
  while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
  b.children.clear();
  std::uint32_t bits = 0, mask = 0;
  for (ColliderState* c : b.solids) {
    if (!c->shape) {
      c->childIndex = -1;
      continue;
    }
    // The index equals the position in both children and the compound; contact lookup, updateMass
    // and sweep rely on the two staying in step.
    c->childIndex = static_cast<int>(b.children.size());
    // Placed with the com known so far; updateMass corrects the children once the new one is
    // computed.
    b.compound->addChildShape(childTransform(b, *c), c->shape);
    b.children.push_back(c);
    bits |= 1u << c->layer;
    mask |= layers.collisionMask(c->layer).bits;
  }
  bool filterChanged = bits != b.tag.layerBits || mask != b.tag.collideMask;
  b.tag.layerBits = bits;
  b.tag.collideMask = mask;
  b.structureDirty = false;
  b.massDirty = true;
  if (b.inWorld) {
    if (filterChanged) {
      // Out until the next syncBody or refilterAll adds it again, which makes the broadphase ask
      // the filter afresh for its pairs.
      removeBodyFromWorld(b);
    } else {
      // Contact points name child shapes by index: drop what the old layout made.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &dispatcher);
      dynamics.updateSingleAabb(b.rb.get());
    }
  }
}

void Impl::updateMass(BodyState& b) {
  b.massDirty = false;
  RigidBody& body = *b.body;
  float total = 0.0f;
  Vec3 weighted(0.0f);
  for (ColliderState* c : b.children) {
    float v = shapeVolume(*c);
    total += v;
    // Volume stands for mass under uniform density. Volumes 1 and 3 at x = 0 and x = 4 give (0 +
    // 12) / 4 = 3.
    weighted += v * toVec(c->relative.getOrigin());
  }
  // A centre set by the user wins; without any volume the object's origin is used, which also
  // avoids dividing by zero.
  b.com = body.centerOfMassSet_ ? body.centerOfMass_ : (total > 0.0f ? weighted / total : Vec3(0.0f));
  float m = body.mass_;
  Vec3 inertia(0.0f);
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderState& c = *b.children[i];
    btTransform child = childTransform(b, c);
    // False puts off the compound's box, which is recalculated once after the loop.
    b.compound->updateChildTransform(static_cast<int>(i), child, false);
    float mi = total > 0.0f ? m * shapeVolume(c) / total : 0.0f;
    btVector3 li(0, 0, 0);
    btVector3 mn, mx;
    c.shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = mx - mn;
    // Shapes that are not convex are treated as a solid box the size of their local bounds.
    if (c.shape->isConvex()) c.shape->calculateLocalInertia(mi, li);
    else li = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) * (mi / 12.0f);
    const btMatrix3x3& r = c.relative.getBasis();
    // Turns the shape's inertia into the object's axes, keeping only the diagonal of R * I * Rᵀ. A
    // quarter turn about z swaps the x and y values.
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) inertia[j] += r[j][k] * r[j][k] * li[k];
    Vec3 d = toVec(c.relative.getOrigin()) - b.com;
    // Parallel axis theorem: 2 kg at an offset of (3, 0, 0) adds nothing about x and 18 about both
    // y and z.
    inertia += mi * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  b.compound->recalculateLocalAabb();
  if (b.children.empty()) inertia = Vec3(0.1f * m); // a ball half a metre across
  // Bullet reads a zero inertia as infinite, so without this floor a very thin shape could not be
  // turned about that axis.
  b.inertia = glm::max(inertia, Vec3(1e-6f * m));
  btVector3 mn, mx;
  b.compound->getAabb(btTransform::getIdentity(), mn, mx);
  b.halfExtents = b.children.empty() ? Vec3(0.0f) : toVec((mx - mn) * 0.5f);
  if (b.rb) {
    applyMassProps(b);
    // A new com moves the origin of the Bullet body, so it is placed again from the transform to
    // keep the object where it is.
    teleport(b);
  }
}

void Impl::applyMassProps(BodyState& b) {
  btRigidBody& rb = *b.rb;
  if (b.body->isKinematic()) {
    // A mass of zero makes Bullet treat the body as immovable, and setMassProps then also sets the
    // static flag, which is why it is cleared next.
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rb.setMassProps(b.body->mass_, toBt(b.inertia));
    rb.setCollisionFlags(rb.getCollisionFlags() &
                         ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
  }
  // Refreshes the inverse inertia in world axes, which step() multiplies with the torque.
  rb.updateInertiaTensor();
}

void Impl::teleport(BodyState& b) {
  edited();
  b.moveTarget = false;
  if (!b.rb) return;
  btTransform t = b.comFrame(b.transform->position(), b.transform->rotation());
  if (b.inWorld) {
    wakeAround(b.rb->getBroadphaseHandle());
    if (!b.kinematicInWorld) wake(b);
  }
  b.rb->setWorldTransform(t);
  b.rb->setInterpolationWorldTransform(t); // a kinematic body jumps without gaining speed
  b.rb->updateInertiaTensor();
  if (b.inWorld) {
    dynamics.updateSingleAabb(b.rb.get());
    wakeAround(b.rb->getBroadphaseHandle());
  }
  for (ColliderState* c : b.triggers) c->poseDirty = true;
}

void Impl::wake(BodyState& b) {
  b.stillTime = 0.0f;
  if (b.sleeping) {
    b.sleeping = false;
    --sleepers;
  }
  if (b.rb && b.inWorld && b.rb->getActivationState() != DISABLE_DEACTIVATION)
    b.rb->forceActivationState(DISABLE_DEACTIVATION);
}

void Impl::wakeAround(const btBroadphaseProxy* proxy) {
  if (sleepers == 0 || !proxy) return;
  wakeCandidates.clear();
  BoxQuery query(wakeCandidates);
  broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, query);
  for (btCollisionObject* object : wakeCandidates) {
    auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    BodyState* body = !tag ? nullptr : tag->body ? tag->body : tag->collider ? tag->collider->body : nullptr;
    if (body && body->sleeping) wake(*body);
  }
}

void Impl::restOrSleep(BodyState& b, float dt) {
  // m/s and rad/s below which a body counts as still, and for how long (s) before it sleeps.
  constexpr float kStillSpeed = 0.05f, kSleepAfter = 1.0f;
  btRigidBody& rb = *b.rb;
  if (rb.getLinearVelocity().length2() >= kStillSpeed * kStillSpeed ||
      rb.getAngularVelocity().length2() >= kStillSpeed * kStillSpeed) {
    b.stillTime = 0.0f;
    return;
  }
  b.stillTime += dt;
  if (b.stillTime < kSleepAfter) return;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.forceActivationState(ISLAND_SLEEPING);
  b.sleeping = true;
  ++sleepers;
}

void Impl::addBodyToWorld(BodyState& b) {
  RigidBody& body = *b.body;
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, b.compound.get(), toBt(b.inertia));
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = 0;
    info.m_angularSleepingThreshold = 0;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b.tag);
    b.rb->setFlags(BT_DISABLE_WORLD_GRAVITY); // gravity, drag and forces are ours; no gyroscopic term
    b.rb->setGravity(btVector3(0, 0, 0));
    b.rb->setLinearVelocity(toBt(body.velocity_));
    b.rb->setAngularVelocity(toBt(body.angularVelocity_));
    teleport(b);
  }
  applyMassProps(b);
  // Set before the body joins: the broadphase pairs it with what it overlaps at
  // once, through the pair filter, which reads the mode.
  b.kinematicInWorld = body.isKinematic();
  dynamics.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // A kinematic body wakes only for the steps it is moved in (see step).
  b.rb->forceActivationState(b.kinematicInWorld ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  b.inWorld = true;
  if (b.kinematicInWorld) {
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void Impl::removeBodyFromWorld(BodyState& b) {
  if (b.sleeping) {
    b.sleeping = false;
    --sleepers;
  }
  if (b.rb && b.inWorld) {
    wakeAround(b.rb->getBroadphaseHandle());
    dynamics.removeRigidBody(b.rb.get());
  }
  b.inWorld = false;
}

void Impl::refilterAll() {
  for (ColliderState* c : colliders)
    if (c->object && c->object->getBroadphaseHandle()) {
      removeObjectFromWorld(*c);
      placeOwnObject(*c);
    }
  for (BodyState* b : bodies) {
    // This recomputes the masks and takes the body out if they changed; the lines below finish
    // what it marked and put the body back.
    rebuildBody(*b);
    if (b->massDirty) updateMass(*b);
    if (!b->inWorld) addBodyToWorld(*b);
  }
}

// -------------------------------------------------------------------- step

void Impl::step(float dt) {
  sync(true);
  if (!(dt > 0.0f)) return;
  lastDt = dt;
  for (BodyState* b : bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rb = *b->rb;
    b->preVelocity = toVec(rb.getLinearVelocity());
    b->prePose = rb.getWorldTransform();
    if (b->kinematicInWorld) {
      if (b->moveTarget) {
        rb.setWorldTransform(b->comFrame(b->targetPosition, b->targetRotation));
        rb.forceActivationState(DISABLE_DEACTIVATION); // Bullet works out its velocity from the move
      }
    } else if (!b->sleeping) {
      const RigidBody& body = *b->body;
      // Forces, gravity, then drag: v *= 1 / (1 + dt * drag).
      Vec3 a = b->force / body.mass_;
      if (body.useGravity_) a += gravity;
      Vec3 v = (b->preVelocity + a * dt) * dragFactor(body.drag_, dt);
      btVector3 w = (rb.getAngularVelocity() + rb.getInvInertiaTensorWorld() * toBt(b->torque) * dt) *
                    dragFactor(body.angularDrag_, dt);
      rb.setLinearVelocity(toBt(v));
      rb.setAngularVelocity(w);
    }
    b->force = Vec3(0.0f);
    b->torque = Vec3(0.0f);
  }
  dynamics.stepSimulation(dt, 0, dt);
  for (BodyState* b : bodies) {
    if (!b->inWorld) continue;
    if (b->kinematicInWorld) {
      btRigidBody& rb = *b->rb;
      if (b->moveTarget) {
        b->moveTarget = false;
        writeBack(*b);
      } else if (rb.getActivationState() != ISLAND_SLEEPING && rb.getLinearVelocity().isZero() &&
                 rb.getAngularVelocity().isZero()) {
        // Unmoved and still: until it moves again Bullet would only work out the
        // same zero velocities and the same box. It still meets what is awake.
        rb.forceActivationState(ISLAND_SLEEPING);
      }
      continue;
    }
    if (b->sleeping) {
      if (b->rb->getActivationState() == ISLAND_SLEEPING) continue; // nothing moved it
      wake(*b);                                                     // something awake touched it
    }
    if (b->body->collisionDetection_ == CollisionDetection::continuous) sweep(*b);
    btVector3 w = b->rb->getAngularVelocity();
    float maxW = b->body->maxAngularVelocity_;
    if (w.length2() > maxW * maxW) b->rb->setAngularVelocity(w * (maxW / w.length()));
    writeBack(*b);
    if (b->body->canSleep_) restOrSleep(*b, dt);
  }
  collectContacts();
}

// Runs after Bullet has already moved the body: it casts the children from the old pose to the new
// one and pulls the body back to the earliest impact worth stopping for.
void Impl::sweep(BodyState& b) {
  btRigidBody& rb = *b.rb;
  btTransform post = rb.getWorldTransform();
  btVector3 motion = post.getOrigin() - b.prePose.getOrigin();
  float length = motion.length();
  // A move shorter than a quarter of the body's thickness along it cannot carry
  // it through even a wall without thickness: contacts push it back out.
  btVector3 along = post.getBasis().transpose() * (motion / length);
  float thickness = std::fabs(along.x()) * b.halfExtents.x + std::fabs(along.y()) * b.halfExtents.y +
                    std::fabs(along.z()) * b.halfExtents.z;
  // A projected half extent of 0.5 m lets moves up to 0.125 m pass without a cast; for one of 0.1
  // m the 0.04 m floor decides.
  if (length < kSweepDepth || length <= 0.25f * thickness) return;
  // Shared by all children and candidates, so a later hit replaces an earlier one only if it comes
  // sooner in the move.
  float best = 1.0f;
  ColliderState* self = nullptr;
  const btCollisionObject* hitObject = nullptr;
  int hitChild = -1;
  btVector3 hitPoint(0, 0, 0), hitNormal(0, 1, 0);
  for (ColliderState* c : b.children) {
    // Only convex shapes can be cast; a mesh child of a moving body is not swept.
    if (!c->shape->isConvex()) continue;
    auto* convex = static_cast<const btConvexShape*>(c->shape);
    btTransform child = b.compound->getChildTransform(c->childIndex);
    btTransform from = b.prePose * child, to = post * child;
    btVector3 mn, mx, mn2, mx2;
    convex->getAabb(from, mn, mx);
    convex->getAabb(to, mn2, mx2);
    // The union of the boxes at both ends gathers what lies along the way.
    mn.setMin(mn2);
    mx.setMax(mx2);
    sweepCandidates.clear();
    BoxQuery query(sweepCandidates);
    broadphase.aabbTest(mn, mx, query);
    SweepCallback cb(from, to, b, layers.collisionMask(c->layer).bits, post.getBasis());
    for (btCollisionObject* object : sweepCandidates) {
      // The box query applies no filter, so the callback's own test is called by hand; it uses
      // this child's layer and not the body's union.
      if (!cb.needsCollision(object->getBroadphaseHandle())) continue;
      const btCollisionShape* shape = object->getCollisionShape();
      if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        auto* mesh = static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(shape));
        const btTransform& meshPose = object->getWorldTransform();
        btTransform toMesh = meshPose.inverse();
        MeshSweep ms(convex, from, to, meshPose, mesh->getMargin(), best, b);
        btVector3 boxMin, boxMax;
        // Rotation only: the cast adds these bounds around the moving origin itself, so a
        // translation here would count twice.
        convex->getAabb(btTransform(toMesh.getBasis() * to.getBasis()), boxMin, boxMax);
        mesh->performConvexcast(&ms, toMesh * from.getOrigin(), toMesh * to.getOrigin(), boxMin, boxMax);
        if (ms.hit && ms.m_hitFraction < best) {
          best = ms.m_hitFraction;
          self = c;
          hitObject = object;
          hitChild = -1;
          hitPoint = ms.hitPoint;
          hitNormal = ms.hitNormal;
        }
        continue;
      }
      cb.m_closestHitFraction = best;
      // Cleared for each object, so the test after the query sees whether this one was hit.
      cb.m_hitCollisionObject = nullptr;
      btCollisionWorld::objectQuerySingle(convex, from, to, object, shape, object->getWorldTransform(), cb, 0);
      if (cb.m_hitCollisionObject && cb.m_closestHitFraction < best) {
        best = cb.m_closestHitFraction;
        self = c;
        hitObject = cb.m_hitCollisionObject;
        hitChild = cb.hitChild;
        hitPoint = cb.m_hitPointWorld;
        hitNormal = cb.m_hitNormalWorld;
      }
    }
  }
  if (!self) return;
  // A 1 m move hit halfway ends at 0.502 m. The min keeps the overlap from carrying the body past
  // where the step had put it.
  float travel = std::min(best * length + kSweepOverlap, length);
  btTransform clamped = post;
  // Just the translation is cut short; the rotation reached by the step stays.
  clamped.setOrigin(b.prePose.getOrigin() + motion * (travel / length));
  rb.setWorldTransform(clamped);
  rb.setInterpolationWorldTransform(clamped);

  // Against something that does not give way, the impact ends here: the body
  // loses its speed into the surface, and the pair gets the impulse that took.
  auto* tag = static_cast<const ObjectTag*>(hitObject->getUserPointer());
  const BodyState* otherBody = tag->body ? tag->body : (tag->collider ? tag->collider->body : nullptr);
  // A dynamic body can give way, so the velocity is kept and the overlap left above lets the next
  // step's contact share it out.
  if (otherBody && otherBody->dynamic()) return;
  ColliderState* other = tag->collider;
  if (!other && tag->body) {
    const auto& kids = tag->body->children;
    // A kinematic body is hit through its compound, whose tag names no single collider, so the
    // child index from the cast picks it.
    if (hitChild >= 0 && static_cast<std::size_t>(hitChild) < kids.size()) other = kids[static_cast<std::size_t>(hitChild)];
  }
  if (!other || hitNormal.length2() < 1e-12f) return;
  btVector3 n = hitNormal.normalized();
  btVector3 v = rb.getLinearVelocity();
  // Measured against the surface, so a body meeting a moving kinematic platform loses only its
  // speed relative to it.
  btVector3 base = otherBody ? otherBody->rb->getLinearVelocity() : btVector3(0, 0, 0);
  float into = (v - base).dot(n);
  if (into >= 0) return;
  // Removes the part into the surface and keeps the sliding. Velocity (3, -10, 0) on a floor
  // facing up becomes (3, 0, 0), and a 2 kg body gets an impulse of 20 below.
  rb.setLinearVelocity(v - n * into);
  bool swap = other->id < self->id;
  PointRecord r;
  r.a = swap ? other : self;
  r.b = swap ? self : other;
  // The same key as in collectContacts, the lower id in the upper half, so these points sort
  // together with Bullet's points for the pair.
  r.key = (static_cast<std::uint64_t>(r.a->id) << 32) | r.b->id;
  r.point.point = toVec(hitPoint);
  r.point.normal = swap ? -toVec(n) : toVec(n); // from b towards a
  r.point.separation = 0.0f;
  r.impulse = -into * b.body->mass_;
  // Zero distance counts as touching for solids and triggers alike.
  r.distance = 0.0f;
  sweepPoints.push_back(r);
}

void Impl::writeBack(BodyState& b) {
  Vec3 p;
  Quat q;
  b.objectPose(p, q);
  b.transform->setPositionAndRotation(p, q);
  // Records the change just made here; otherwise the next sync would take it for a move by the
  // user and teleport the body.
  b.version = b.transform->version();
  btTransform objectFrame(toBt(q), toBt(p));
  // Moving the object moves the colliders below it too, so their versions are taken over for the
  // same reason.
  for (ColliderState* c : b.solids) c->version = c->transform->version();
  for (ColliderState* c : b.triggers) {
    c->version = c->transform->version();
    if (c->object && c->object->getBroadphaseHandle()) {
      // The stored relative pose is enough, since a trigger keeps its place within the body during
      // a step.
      btTransform t = objectFrame * c->relative;
      c->object->setWorldTransform(t);
      c->object->setInterpolationWorldTransform(t);
      dynamics.updateSingleAabb(c->object.get());
    }
  }
  // A sweep may have pulled the body back after Bullet computed its box.
  dynamics.updateSingleAabb(b.rb.get());
}

} // namespace engine::physics_detail
