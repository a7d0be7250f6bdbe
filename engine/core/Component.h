#pragma once
// Components: behaviour attached to scene objects. A component declares the
// callbacks it wants by overriding them; the world only calls what is declared.
//
// Copies (World::instantiate): a component's tuning lives in a settings record
// that it inherits through WithSettings; everything else it holds is run-time
// state.
//
//   struct SpinnerSettings {
//     float speed = 90.0f;                 ///< degrees per second
//     engine::Handle<engine::GameObject> pivot;
//   };
//   class Spinner : public engine::WithSettings<engine::Component, SpinnerSettings> {
//     float _angle = 0.0f;                 // run-time: a copy starts at 0
//   };
//
// A copy is the type default-constructed, then every settings record of its
// chain assigned whole (a type derived from another component adds its own
// record: WithSettings<Graphic, ImageSettings>), and the enabled flag. So a
// copy never carries run-time state, and events and listeners start empty.
// Handles in settings, also inside vectors, arrays and nested records, that
// point into the copied tree are written pointing at the copy as they are
// assigned; handles to anything else stay as they are. Raw and shared pointers
// in settings are content (tuning records, meshes, clips, sounds), shared by the
// copy and never remapped: a reference to anything in the scene is a Handle.
// Settings must be copyable; keep what is not (owners, registrations) out of them.
// Settings behind setters go in a class with private fields that names the
// component a friend (RigidBodySettings). A field named like a Component member
// is brought forward with a using-declaration (TrailRenderer's `time`).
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
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;
class Time;
class Collider;
struct Collision;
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
  const std::type_info* info = nullptr;
  std::uint32_t callbacks = 0;
  /// A new component of the type, with default settings.
  std::unique_ptr<Component> (*create)() = nullptr;
  /// Assigns every settings record (and the enabled flag) of `from` to `to`, both of the type.
  void (*copySettings)(Component& to, const Component& from) = nullptr;
};

/// Every component type the program adds somewhere: a type joins at start-up
/// when code that adds it (GameObject::addComponent) is linked in.
const std::vector<const ComponentType*>& componentTypes();

class Component : public Object {
public:
  Component() = default;
  Component(const Component&) = delete; // copies go through copySettings
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  /// The settings of the Component level: whether it is enabled.
  static void copySettings(Component& to, const Component& from) { to.enabled_ = from.enabled_; }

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

  /// Starts a routine; it runs until its first wait now.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  /// Calls fn after a delay in scaled seconds, unless this component's object goes first.
  void invoke(std::function<void()> fn, float delaySeconds);
  void cancelInvokes();

  std::uint32_t callbacks() const { return componentType_ ? componentType_->callbacks : 0; }
  const ComponentType* type() const { return componentType_; }
  bool destroyRequested() const { return destroyRequested_; }

private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  const ComponentType* componentType_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool inStartQueue_ = false;
  bool enableRaised_ = false; // onEnable seen without a matching onDisable
  bool listed_ = false;       // in the world's callback lists
};

/// A component level with a settings record S on top of Base (Component or
/// another component type); see the note at the top of this file.
template <class Base, class S>
class WithSettings : public Base, public S {
public:
  using Base::Base;

  static void copySettings(Component& to, const Component& from) {
    Base::copySettings(to, from);
    static_cast<S&>(static_cast<WithSettings&>(to)) = static_cast<const S&>(static_cast<const WithSettings&>(from));
  }
};

namespace detail {
void listComponentType(const ComponentType& type);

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
std::unique_ptr<Component> createComponent() {
  return std::make_unique<T>();
}

template <class T>
const ComponentType* componentType() {
  static_assert(std::is_default_constructible_v<T>, "a component type can be made without arguments (copies are)");
  static_assert(!std::is_copy_constructible_v<T>,
                "a component is copied by its settings record (WithSettings), not by a copy constructor");
  static const ComponentType type{&typeid(T), declaredCallbacks<T>(), &createComponent<T>, &T::copySettings};
  static const bool listed = (listComponentType(type), true);
  (void)listed;
  return &type;
}

/// Instantiated for every type some linked code adds, so that it is listed at start-up.
template <class T>
inline const ComponentType* const listedComponentType = componentType<T>();
} // namespace detail

} // namespace engine
