#pragma once
// Run-time state that a copied component must not inherit: copying a Fresh<T>
// gives a default T, so templates copy settings, not registrations or caches.
namespace engine {

template <class T>
struct Fresh {
  T value = T();
  Fresh() = default;
  Fresh(const Fresh&) {}
  Fresh& operator=(const Fresh&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

} // namespace engine
