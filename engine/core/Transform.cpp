/*
 * Keeps each object's local pose and derives its world matrix and rotation only when read. Pose
 * setters store local values and call markDirty(), which stamps a new version and spreads down the
 * tree; localToWorldMatrix() rebuilds from the nearest clean ancestor and clears the flags on the
 * way. Both rely on one invariant: below a dirty transform everything is dirty. Each transform
 * also counts the watched ones in its subtree, so that a move still reaches watchers below dirty
 * nodes.
 */
#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {
namespace {
// Shared by all transforms, so a change in latestVersion() means that one was marked dirty. It
// starts at 1 like version_; the first move gives 2.
std::uint64_t gVersionCounter = 1;
}

std::uint64_t Transform::latestVersion() { return gVersionCounter; }

void Transform::markDirty() {
  // Stamp and flag come before the callback, so a watcher that reads the pose there gets the new
  // one, not the cached one.
  version_ = ++gVersionCounter;
  dirty_ = true;
  if (watcher_) watcher_->transformMoved(*this);
  // A dirty child's descendants are dirty too (a world pose is read top down): only
  // those watched still need to hear of the move.
  for (Transform* c : children_)
    if (!c->dirty_ || c->watchedBelow_ > 0) c->markDirty();
}

void Transform::setWatcher(TransformWatcher* watcher) {
  // Counts change only between null and non-null; swapping one watcher for another leaves them
  // alone.
  if ((watcher != nullptr) != (watcher_ != nullptr)) {
    const int sign = watcher ? 1 : -1;
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ = static_cast<std::uint32_t>(static_cast<int>(t->watchedBelow_) + sign);
  }
  watcher_ = watcher;
}

void Transform::carryWatched(int sign) {
  if (watchedBelow_ == 0) return;
  // The walk starts at parent_, so call this while the link is set: before detaching, after
  // attaching. Moving a subtree with 3 watched transforms takes 3 off each old ancestor and adds 3
  // to each new one.
  const std::int64_t delta = sign * static_cast<std::int64_t>(watchedBelow_);
  for (Transform* t = parent_; t; t = t->parent_)
    t->watchedBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->watchedBelow_) + delta);
}

void Transform::detachFromParent() {
  if (!parent_) return;
  carryWatched(-1);
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->isChildOf(*this))) return; // no cycles
  // Read before the links change: a dirty pose worked out later would use the new parent.
  Vec3 p = position();
  Quat r = rotation();
  Vec3 s = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    carryWatched(1);
  }
  if (worldPositionStays) {
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      localPosition_ = parent_->inverseTransformPoint(p);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
      // Per axis, a world scale of 6 under a parent scale of 2 becomes 3 locally. A parent scale
      // of 0 cannot be divided out, so the world value is kept.
      localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    } else {
      localPosition_ = p;
      localRotation_ = r;
      localScale_ = s;
    }
  }
  // Needed even when the world pose stays, since the new parent may be dirty and this subtree must
  // then be dirty too.
  markDirty();
  owner_->onParentChanged();
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_->name() == name) return c;
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts after removal: in A, B, C, moving A to 2 gives B, C, A. Order does not affect
  // poses, so nothing is marked dirty.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::setLocalPosition(const Vec3& p) {
  VELORA_ASSERT(math::isFinite(p), "a position that is not finite");
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  VELORA_ASSERT(math::isFinite(q), "a rotation that is not finite");
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
      world_ = parent_->localToWorldMatrix() * local;
      // Kept apart from the matrix, whose axes also carry scale. The parent's matrix was read just
      // above, so its rotation is already fresh.
      worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
  localToWorldMatrix();
  return worldRotation_;
}

void Transform::setPosition(const Vec3& p) {
  VELORA_ASSERT(math::isFinite(p), "a position that is not finite");
  // Under an unrotated parent at x 10 with scale 2, world x 14 is stored as local 2.
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  markDirty();
}

void Transform::setRotation(const Quat& q) {
  VELORA_ASSERT(math::isFinite(q), "a rotation that is not finite");
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  markDirty();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::lossyScale() const {
  // Undo the world rotation; what is left on the diagonal is the scale, signs kept.
  const Mat4& m = localToWorldMatrix();
  // Column lengths would lose the sign: a root scaled (-1, 2, 1) reads back as such here, whatever
  // its rotation.
  glm::mat3 unrotated = glm::mat3_cast(glm::inverse(worldRotation_)) * glm::mat3(m);
  return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::transformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }
Vec3 Transform::inverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0.0f)); }

void Transform::translate(const Vec3& delta, Space space) {
  // Turned but not scaled, so a delta of 1 moves one world unit even under a scaled parent.
  setPosition(position() + (space == Space::self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& e, Space space) {
  Quat q = math::euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
  setRotation(math::lookRotation(worldPoint - position(), up));
}

} // namespace engine
