#pragma once
// Handles: references to scene objects and components that read as absent once
// their target is destroyed. Each live object owns a slot; destroying it bumps the
// slot's generation so every handle to it goes stale.
#include "engine/core/Assert.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

class ObjectSlots {
public:
  struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never live
  };
  static Id acquire(Object* object);
  static void release(Id id);
  static Object* resolve(Id id);
};

/// Base of everything a handle can point at.
class Object {
public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) { return *this; } // identity is never copied
  virtual ~Object();
  ObjectSlots::Id slotId() const { return id_; }

private:
  ObjectSlots::Id id_;
};

template <class T>
class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) id_ = static_cast<const Object*>(target)->slotId();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  /// The target, or null once it is destroyed.
  T* get() const { return static_cast<T*>(ObjectSlots::resolve(id_)); }
  /// Dereferencing a handle whose target is gone is a programmer error: test it first.
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return id_.index == o.id_.index && id_.generation == o.id_.generation; }
  void reset() { id_ = {}; }
  ObjectSlots::Id id() const { return id_; }

private:
  T* checked() const {
    T* t = get();
    VELORA_ASSERT(t != nullptr, "dereferenced an empty handle (its target is gone)");
    return t;
  }
  ObjectSlots::Id id_;
};

} // namespace engine
