/*
 * Wraps a vector so that changes go through methods which alter the list first, then raise the
 * item events, and raise OnChanged last. Listeners are thus called after the list has taken its
 * new content. Reading gives only const access, so an item cannot be altered in place unannounced.
 */
#pragma once
// A list that announces every change: items added and removed, then OnChanged.
#include "Utils/Observable.h"

#include <cstddef>
#include <span>
#include <vector>

namespace velora {

template <class T>
class ObservableList : public ObservableBase {
public:
  engine::Event<const T&> ItemAdded;
  engine::Event<const T&> ItemRemoved;
  engine::Event<> OnChanged;

  void Add(T item) {
    m_list.push_back(std::move(item));
    Announce(&m_list.back(), nullptr);
  }
  void Insert(std::size_t index, T value) {
    // An index equal to Count() appends; a larger one is not allowed and not checked.
    auto it = m_list.insert(m_list.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    T added = *it;
    Announce(&added, nullptr);
  }
  void RemoveAt(std::size_t index) {
    // Moved out before the erase, so ItemRemoved can still pass the item after it has left the
    // list. The index must be below Count().
    T item = std::move(m_list[index]);
    m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(index));
    Announce(nullptr, &item);
  }
  bool Remove(const T& item) {
    for (std::size_t i = 0; i < m_list.size(); ++i)
      if (m_list[i] == item) {
        RemoveAt(i);
        return true;
      }
    return false;
  }
  const T& operator[](std::size_t index) const { return m_list[index]; }
  /// Nothing happens when the new item equals the old one.
  void Set(std::size_t index, T item) {
    if (m_list[index] == item) return;
    T old = std::move(m_list[index]);
    m_list[index] = std::move(item);
    T added = m_list[index];
    // The new item is announced before the old one, so a listener that keeps its own count is
    // briefly one too high.
    ItemAdded.invoke(added);
    ItemRemoved.invoke(old);
    OnChanged.invoke();
  }
  void Clear() {
    std::vector<T> former;
    // Empties the list before the first call, so a listener that adds items does not disturb the
    // loop. OnChanged fires even if the list was already empty.
    former.swap(m_list);
    for (const T& item : former) ItemRemoved.invoke(item);
    OnChanged.invoke();
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  /// -1 when absent.
  std::ptrdiff_t IndexOf(const T& item) const {
    for (std::size_t i = 0; i < m_list.size(); ++i)
      if (m_list[i] == item) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  // The span must hold at least arrayIndex + Count() items; this is not checked.
  void CopyTo(std::span<T> array, std::size_t arrayIndex) const {
    for (std::size_t i = 0; i < m_list.size(); ++i) array[arrayIndex + i] = m_list[i];
  }
  std::size_t Count() const { return m_list.size(); }
  bool IsReadOnly() const { return false; }
  auto begin() const { return m_list.begin(); }
  auto end() const { return m_list.end(); }

  void SubscribeOnChanged(const engine::Object& owner, std::function<void()> listener) override {
    OnChanged.subscribe(owner, std::move(listener));
  }
  engine::Connection ConnectOnChanged(std::function<void()> listener) override {
    return OnChanged.connect(std::move(listener));
  }

private:
  void Announce(const T* added, const T* removed) {
    // A copy: a listener may change the list while it is told.
    if (added) {
      T item = *added;
      ItemAdded.invoke(item);
    }
    if (removed) ItemRemoved.invoke(*removed);
    OnChanged.invoke();
  }
  std::vector<T> m_list;
};

} // namespace velora
