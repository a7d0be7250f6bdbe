#pragma once
// Components: behaviour attached to scene objects. A component declares the
// callbacks it wants by overriding them; the world only calls what is declared.
//
// Callback order across one frame (see World::frame): creation (awake) and
// enable on creation or activation, start before the first update, physicsStep
// in each physics step, update, lateUpdate, visibility changes while rendering,
// onDestroy at the end of the frame.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class World;
class Time;
class Collider;
struct Collision;
class ObjectRemap;
class Component;

enum Callback : std::uint32_t {
  kCallbackUpdate = 1u << 0,
  kCallbackLateUpdate = 1u << 1,
  kCallbackPhysicsStep = 1u << 2,
  kCallbackStart = 1u << 3,
  kCallbackFocus = 1u << 4,
  kCallbackTrigger = 1u << 5,
  kCallbackCollision = 1u << 6,
  kCallbackVisibility = 1u << 7,
};

/// What the world knows of a component type: its callbacks and how to copy it.
struct ComponentType {
  std::uint32_t callbacks = 0;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

class Component : public Object {
public:
  Component() = default;
  /// Copies settings only; a copy belongs to no object until added.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Callbacks; override only those the component needs.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void physicsStep() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  /// In the render phase, when a renderer on this object comes into the view of
  /// some camera after being seen by none, and when it leaves the last one's view
  /// (or stops drawing). Declare both to hear either.
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onDestroy() {}
  /// After a copy of an object tree: point handles into the original tree at the copy.
  virtual void remapReferences(const ObjectRemap& /*remap*/) {}

  /// Starts a routine; it runs until its first wait now.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  /// Calls fn after a delay in scaled seconds, unless this component's object goes first.
  void invoke(std::function<void()> fn, float delaySeconds);
  void cancelInvokes();

  std::uint32_t callbacks() const { return type_ ? type_->callbacks : 0; }
  const ComponentType* type() const { return type_; }
  bool destroyRequested() const { return destroyRequested_; }

private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool inStartQueue_ = false;
  bool enableRaised_ = false; // onEnable seen without a matching onDisable
  bool listed_ = false;       // in the world's callback lists
};

namespace detail {
template <class T>
constexpr std::uint32_t declaredCallbacks() {
  std::uint32_t m = 0;
  if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kCallbackUpdate;
  if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kCallbackLateUpdate;
  if (!std::is_same_v<decltype(&T::physicsStep), void (Component::*)()>) m |= kCallbackPhysicsStep;
  if (!std::is_same_v<decltype(&T::start), void (Component::*)()>) m |= kCallbackStart;
  if (!std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)>) m |= kCallbackFocus;
  if (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>) m |= kCallbackTrigger;
  if (!std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(const Collision&)>) m |= kCallbackCollision;
  if (!std::is_same_v<decltype(&T::onBecameVisible), void (Component::*)()> ||
      !std::is_same_v<decltype(&T::onBecameInvisible), void (Component::*)()>)
    m |= kCallbackVisibility;
  return m;
}

template <class T>
std::unique_ptr<Component> cloneComponent(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    return nullptr;
  }
}

template <class T>
const ComponentType* componentType() {
  static const ComponentType type{declaredCallbacks<T>(), &cloneComponent<T>};
  return &type;
}
} // namespace detail

} // namespace engine
