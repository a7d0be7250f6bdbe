// Contacts: collected from Bullet's manifolds after each step into our own
// lists, compared with the pairs that touched before, and delivered as enter
// events once the step is over.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <algorithm>

namespace engine::physics_detail {
namespace {

// m; closer than this a pair of solid colliders counts as touching.
constexpr float kContactOffset = 0.01f;

ColliderState* colliderOf(const btCollisionObject* object, int index) {
  auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->body) return nullptr;
  const auto& children = tag->body->children;
  if (index >= 0 && static_cast<std::size_t>(index) < children.size()) return children[static_cast<std::size_t>(index)];
  return children.size() == 1 ? children.front() : nullptr;
}

Vec3 velocityBefore(const ColliderState& c) { return c.body ? c.body->preVelocity : Vec3(0.0f); }

/// Calls fn on every enabled component of the object that declares the callback;
/// components added by a callback wait for the next contact.
template <class Fn>
void eachReceiver(GameObject& object, std::uint32_t callback, Fn fn) {
  const auto& components = object.components();
  for (std::size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
    Component* c = components[i].get();
    if ((c->callbacks() & callback) && c->isActiveAndEnabled()) fn(*c);
  }
}

/// The collider's object, then its body's object if that is another one.
template <class Fn>
void eachReceiverOf(Collider& self, std::uint32_t callback, Fn fn) {
  GameObject& own = self.gameObject();
  RigidBody* body = self.attachedRigidBody();
  GameObject* bodyObject = body ? &body->gameObject() : nullptr;
  eachReceiver(own, callback, fn);
  if (bodyObject && bodyObject != &own) eachReceiver(*bodyObject, callback, fn);
}

} // namespace

void Impl::collectContacts() {
  points.clear();
  pairs.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      ColliderState* c0 = colliderOf(m->getBody0(), p.m_index0);
      ColliderState* c1 = colliderOf(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vec3 normal = toVec(p.m_normalWorldOnB);
      bool swap = c1->id < c0->id;
      ColliderState* a = swap ? c1 : c0;
      ColliderState* b = swap ? c0 : c1;
      PointRecord r;
      r.key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
      r.point.point = toVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      r.point.normal = swap ? -normal : normal; // from b towards a
      r.point.separation = p.getDistance();
      r.impulse = p.getAppliedImpulse();
      r.distance = p.getDistance();
      r.a = a;
      r.b = b;
      points.push_back(r);
    }
  }
  // Impacts the sweeps ended count as touching now; their contact follows in a step or two.
  points.insert(points.end(), sweepPoints.begin(), sweepPoints.end());
  for (const PointRecord& p : sweepPoints) grace.push_back({p.key, 3});
  sweepPoints.clear();
  std::sort(points.begin(), points.end(), [](const PointRecord& x, const PointRecord& y) { return x.key < y.key; });
  for (std::size_t i = 0; i < points.size();) {
    PairRecord pr;
    pr.key = points[i].key;
    pr.a = points[i].a;
    pr.b = points[i].b;
    pr.trigger = pr.a->isTrigger() || pr.b->isTrigger();
    pr.first = static_cast<std::uint32_t>(i);
    for (; i < points.size() && points[i].key == pr.key; ++i) {
      const PointRecord& p = points[i];
      pr.impulse += p.impulse;
      if (pr.trigger ? p.distance <= 0.0f : (p.distance <= kContactOffset || p.impulse > 0.0f)) pr.touching = true;
    }
    pr.count = static_cast<std::uint32_t>(i) - pr.first;
    pairs.push_back(pr);
  }
  // A pair enters when it first touches and stays until Bullet drops its points.
  nextActive.clear();
  for (const PairRecord& pr : pairs) {
    bool was = std::binary_search(active.begin(), active.end(), pr.key) ||
               std::any_of(grace.begin(), grace.end(), [&pr](const Grace& g) { return g.key == pr.key && g.steps < 3; });
    if (!pr.touching && !was) continue;
    nextActive.push_back(pr.key);
    if (was) continue;
    EnterEvent e;
    e.a = Handle<Collider>(pr.a->collider);
    e.b = Handle<Collider>(pr.b->collider);
    e.trigger = pr.trigger;
    e.relativeVelocity = velocityBefore(*pr.a) - velocityBefore(*pr.b);
    e.impulse = pr.trigger ? 0.0f : pr.impulse;
    e.first = static_cast<std::uint32_t>(eventPoints.size());
    for (std::uint32_t k = 0; k < pr.count; ++k) eventPoints.push_back(points[pr.first + k].point);
    e.count = pr.count;
    events.push_back(e);
  }
  active.swap(nextActive);
  for (Grace& g : grace) --g.steps;
  std::erase_if(grace, [](const Grace& g) { return g.steps <= 0; });
}

void Impl::forgetPairs(std::uint32_t id) {
  auto involves = [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  };
  std::erase_if(active, involves);
  std::erase_if(grace, [&involves](const Grace& g) { return involves(g.key); });
  std::erase_if(sweepPoints, [&involves](const PointRecord& p) { return involves(p.key); });
}

void Impl::dispatchEvents() {
  if (events.empty()) return;
  dispatching.swap(events);
  dispatchPoints.swap(eventPoints);
  events.clear();
  eventPoints.clear();
  for (const EnterEvent& e : dispatching) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      Collider* other = side == 0 ? e.b.get() : e.a.get();
      // Either may have left the world in an earlier callback.
      if (!self || !other || !self->registered() || !other->registered()) break;
      if (e.trigger) {
        eachReceiverOf(*self, kCallbackTrigger, [other](Component& c) { c.onTriggerEnter(*other); });
        continue;
      }
      std::span<const ContactPoint> contacts(dispatchPoints.data() + e.first, e.count);
      if (side == 1) {
        flipped.assign(contacts.begin(), contacts.end());
        for (ContactPoint& p : flipped) p.normal = -p.normal;
        contacts = std::span<const ContactPoint>(flipped.data(), flipped.size());
      }
      Collision collision;
      collision.collider = other;
      collision.rigidBody = other->attachedRigidBody();
      collision.contacts = contacts;
      collision.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      collision.impulse = e.impulse;
      eachReceiverOf(*self, kCallbackCollision, [&collision](Component& c) { c.onCollisionEnter(collision); });
    }
  }
  dispatching.clear();
  dispatchPoints.clear();
}

} // namespace engine::physics_detail
