#pragma once
// Calls an optional callback or event only when it is there.
#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace velora::ActionExtentions {

template <class... Args, class... P>
void SafeInvoke(const std::function<void(Args...)>& action, P&&... p) {
  if (action) action(std::forward<P>(p)...);
}

template <class... Args, class... P>
void SafeInvoke(engine::Event<Args...>* event, P&&... p) {
  if (event) event->invoke(std::forward<P>(p)...);
}

} // namespace velora::ActionExtentions
