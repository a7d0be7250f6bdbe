#pragma once
// A value made by its initializer, and made again whenever it reads as absent
// (a handle to a destroyed object, a null pointer).
#include <functional>
#include <utility>

namespace velora {

template <class T>
class CachedMember {
public:
  using Initializer = std::function<T()>;

  explicit CachedMember(Initializer initializer) : initializer(std::move(initializer)) { value = this->initializer(); }

  const T& Value() {
    if (!value) value = initializer();
    return value;
  }

private:
  T value{};
  Initializer initializer;
};

} // namespace velora
