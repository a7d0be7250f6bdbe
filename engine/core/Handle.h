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

/// Sees every handle copied on this thread while it is installed. A tree copy
/// installs one while it assigns the copy's settings (see World::instantiate), so
/// that no component has to list its handles for the copy.
class HandleCopyObserver {
public:
  /// `to` is the id being written, `from` the one copied into it; writes `to`.
  virtual void copy(ObjectSlots::Id& to, ObjectSlots::Id from) = 0;

  /// The observer of this thread's handle copies, or null.
  static HandleCopyObserver* current() { return current_; }
  /// Installs an observer for its lifetime (and puts back the previous one).
  class Scope {
  public:
    explicit Scope(HandleCopyObserver& observer) : previous_(current_) { current_ = &observer; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    HandleCopyObserver* previous_;
  };

protected:
  ~HandleCopyObserver() = default;

private:
  static constinit inline thread_local HandleCopyObserver* current_ = nullptr;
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
  /// Copies go through the installed observer, if any (a tree copy redirects
  /// handles into the copied tree to the copy).
  Handle(const Handle& other) { assign(other.id_); }
  Handle& operator=(const Handle& other) {
    assign(other.id_);
    return *this;
  }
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
  void assign(ObjectSlots::Id from) {
    if (HandleCopyObserver* observer = HandleCopyObserver::current()) observer->copy(id_, from);
    else id_ = from;
  }
  T* checked() const {
    T* t = get();
    VELORA_ASSERT(t != nullptr, "dereferenced an empty handle (its target is gone)");
    return t;
  }
  ObjectSlots::Id id_;
};

} // namespace engine
