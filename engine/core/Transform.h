#pragma once
// A scene object's pose in its parent, with ordered children. World values are
// derived on demand and cached until this transform or an ancestor changes.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { world, self };

class Transform;

/// Hears when a transform it watches (or one above it) moves. A transform has at
/// most one watcher: the physics world of the colliders and bodies on it.
class TransformWatcher {
public:
  virtual void transformMoved(Transform& moved) = 0;

protected:
  ~TransformWatcher() = default;
};

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform& child(std::size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  /// A direct child by name (active or not), else null.
  Transform* find(std::string_view name) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }
  /// World scale read off the world matrix; a mirrored axis keeps its sign.
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 forward() const { return rotation() * math::kForward; }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 inverseTransformPoint(const Vec3& p) const;
  /// Rotation only.
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  /// Rotation and scale.
  Vec3 transformVector(const Vec3& v) const;
  Vec3 inverseTransformVector(const Vec3& v) const;

  void translate(const Vec3& delta, Space space = Space::self);
  void rotate(const Vec3& eulerDegrees, Space space = Space::self);
  void lookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

  /// Grows whenever this transform moves, and when an ancestor does while this one
  /// is watched or its world pose was read since it last changed; lets followers
  /// (physics) skip work.
  std::uint64_t version() const { return version_; }
  /// The newest version of any transform.
  static std::uint64_t latestVersion();
  TransformWatcher* watcher() const { return watcher_; }
  void setWatcher(TransformWatcher* watcher);

private:
  friend class World;
  void markDirty();
  void detachFromParent();
  /// Adds sign times this subtree's watched transforms to every ancestor's count.
  void carryWatched(int sign);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  std::uint64_t version_ = 1;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watchedBelow_ = 0; // watched transforms in this subtree, itself included
};

} // namespace engine
