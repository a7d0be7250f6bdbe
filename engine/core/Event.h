#pragma once
// Multicast events: listeners run in subscription order; a listener may add or
// remove listeners (even itself) while the event is being raised.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 2, "events carry zero, one or two values");

public:
  using Listener = std::function<void(Args...)>;

  ListenerId subscribe(Listener fn) {
    ListenerId id = ++nextId_;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  /// Removes a listener; unknown ids are ignored.
  void unsubscribe(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) {
        l.id = 0;
        l.fn = nullptr;
        dirty_ = true;
      }
    if (depth_ == 0) compact();
  }
  void clear() {
    for (auto& l : listeners_) {
      l.id = 0;
      l.fn = nullptr;
    }
    dirty_ = true;
    if (depth_ == 0) compact();
  }
  /// Calls every listener present when the raise began.
  void invoke(Args... args) {
    ++depth_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (listeners_[i].id == 0) continue;
      Listener fn = listeners_[i].fn; // the listener may unsubscribe itself
      fn(args...);
    }
    if (--depth_ == 0 && dirty_) compact();
  }
  void operator()(Args... args) { invoke(args...); }
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += l.id != 0;
    return n;
  }
  bool empty() const { return listenerCount() == 0; }

private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  void compact() {
    std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    dirty_ = false;
  }
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

} // namespace engine
