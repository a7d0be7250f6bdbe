#pragma once
// Values that announce their changes. Assigning the current value fires nothing.
#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace velora {

class ObservableBase {
public:
  virtual ~ObservableBase() = default;
  /// The listener lives as long as its owner.
  virtual void SubscribeOnChanged(const engine::Object& owner, std::function<void()> listener) = 0;
  /// The listener lives as long as the returned token.
  [[nodiscard]] virtual engine::Connection ConnectOnChanged(std::function<void()> listener) = 0;
};

template <class T>
class Observable : public ObservableBase {
public:
  Observable() = default;
  explicit Observable(T initial) { SetValue(std::move(initial)); }
  // Listeners belong to the observable they subscribed to, never to a copy.
  Observable(const Observable& o) : value(o.value), prevValue(o.prevValue), prevValueInitialized(o.prevValueInitialized) {}
  Observable& operator=(const Observable& o) {
    SetValue(o.value);
    return *this;
  }

  const T& Value() const { return value; }
  explicit operator T() const { return value; }
  /// Stores a different value, then fires OnChanged and OnChangedValues(old, new).
  void SetValue(T x) {
    if (x == value) return;
    T old = std::move(value);
    value = std::move(x);
    prevValue = value;
    prevValueInitialized = true;
    if (!OnChanged.empty()) OnChanged.invoke();
    if (!OnChangedValues.empty()) OnChangedValues.invoke(old, value);
  }
  Observable& operator=(T x) {
    SetValue(std::move(x));
    return *this;
  }

  void SubscribeOnChanged(const engine::Object& owner, std::function<void()> listener) override {
    OnChanged.subscribe(owner, std::move(listener));
  }
  engine::Connection ConnectOnChanged(std::function<void()> listener) override {
    return OnChanged.connect(std::move(listener));
  }

  bool Equals(const Observable* other) const { return other && value == other->value; }
  bool operator==(const Observable& o) const { return value == o.value; }

  engine::Event<> OnChanged;
  engine::Event<const T&, const T&> OnChangedValues;

private:
  T value{};
  T prevValue{};
  bool prevValueInitialized = false;
};

class ObservableBool : public Observable<bool> {
public:
  ObservableBool() = default;
  explicit ObservableBool(bool initial) { SetValue(initial); }
  using Observable<bool>::operator=;
};

class ObservableFloat : public Observable<float> {
public:
  ObservableFloat() = default;
  explicit ObservableFloat(float initial) { SetValue(initial); }
  using Observable<float>::operator=;
};

} // namespace velora
