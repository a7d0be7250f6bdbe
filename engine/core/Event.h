#pragma once
// Multicast events with zero, one or two arguments; listeners run in the order
// they were added. Every listener has a keeper, so none can outlive what it
// calls into:
//   - subscribe(owner, fn): an owner object (a component or scene object); once
//     the owner is destroyed the listener is skipped and dropped;
//   - connect(fn): a Connection token that unsubscribes when it goes.
// While an event is raised a listener may add or remove listeners (itself
// included) and raise it again; listeners added during a raise first run at the
// next one. Raising allocates nothing.
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

namespace detail {
/// What a Connection reaches its event through. The event clears `event` when
/// it goes, so a token that outlives its event does nothing.
struct EventLink {
  void* event = nullptr;
  void (*disconnect)(void* event, ListenerId id) = nullptr;
};
} // namespace detail

/// Unsubscribes its listener when destroyed or disconnected. Move-only.
class Connection {
public:
  Connection() = default;
  Connection(Connection&& other) noexcept : link_(std::move(other.link_)), id_(other.id_) { other.id_ = 0; }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      link_ = std::move(other.link_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (auto link = link_.lock(); link && link->event) link->disconnect(link->event, id_);
    link_.reset();
    id_ = 0;
  }
  /// Whether the listener is still subscribed to a live event.
  bool connected() const {
    auto link = link_.lock();
    return link && link->event && id_ != 0;
  }

private:
  template <class...>
  friend class Event;
  Connection(std::weak_ptr<detail::EventLink> link, ListenerId id) : link_(std::move(link)), id_(id) {}
  std::weak_ptr<detail::EventLink> link_;
  ListenerId id_ = 0;
};

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 2, "events carry zero, one or two values");

public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  /// Listeners belong to the event they were added to: a copy (and a move, which
  /// copies) starts empty, so copying a template's component never calls into
  /// the original's listeners. Keep events in place: in objects, not in vectors.
  Event(const Event&) {}
  Event& operator=(const Event&) {
    clear();
    return *this;
  }
  ~Event() {
    if (link_) link_->event = nullptr;
  }

  /// Adds a listener that lives as long as `owner`.
  void subscribe(const Object& owner, Listener fn) { add(std::move(fn), owner.slotId(), true); }
  /// Adds a listener that lives as long as the returned token.
  [[nodiscard]] Connection connect(Listener fn) {
    ListenerId id = add(std::move(fn), {}, false);
    if (!link_) {
      link_ = std::make_shared<detail::EventLink>();
      link_->event = this;
      link_->disconnect = [](void* e, ListenerId lid) { static_cast<Event*>(e)->remove(lid); };
    }
    return Connection(link_, id);
  }
  /// Drops every listener (their tokens then do nothing).
  void clear() {
    for (auto* list : {&listeners_, &pending_})
      for (auto& l : *list) l.id = 0;
    dirty_ = true;
    if (depth_ == 0) compact();
  }

  /// Calls every listener present when the raise began whose keeper is alive.
  void invoke(Args... args) {
    ++depth_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& l = listeners_[i];
      if (l.id == 0) continue;
      if (l.owned && !ObjectSlots::resolve(l.owner)) {
        l.id = 0;
        dirty_ = true;
        continue;
      }
      l.fn(args...); // the entry stays in place until the outermost raise ends
    }
    if (--depth_ == 0 && dirty_) compact();
  }
  void operator()(Args... args) { invoke(args...); }

  /// Listeners that would run at the next raise (an owner destroyed since the
  /// last raise still counts until then).
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (auto* list : {&listeners_, &pending_})
      for (auto& l : *list) n += l.id != 0;
    return n;
  }
  bool empty() const { return listenerCount() == 0; }

private:
  struct Entry {
    ListenerId id = 0; // 0: removed, waiting to be erased
    ObjectSlots::Id owner;
    bool owned = false;
    Listener fn;
  };

  ListenerId add(Listener fn, ObjectSlots::Id owner, bool owned) {
    ListenerId id = ++nextId_;
    // During a raise the running listener lives in listeners_, which must not move.
    (depth_ > 0 ? pending_ : listeners_).push_back({id, owner, owned, std::move(fn)});
    if (depth_ > 0) dirty_ = true;
    return id;
  }
  void remove(ListenerId id) {
    for (auto* list : {&listeners_, &pending_})
      for (auto& l : *list)
        if (l.id == id) l.id = 0;
    dirty_ = true;
    if (depth_ == 0) compact();
  }
  void compact() {
    std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    for (auto& p : pending_)
      if (p.id != 0) listeners_.push_back(std::move(p));
    pending_.clear();
    dirty_ = false;
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> pending_; // added during a raise
  std::shared_ptr<detail::EventLink> link_; // made by the first connect()
  ListenerId nextId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

} // namespace engine
