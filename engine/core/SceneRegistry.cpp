/*
 * Keeps named scene builders in one flat list and finds them by a linear scan that ignores case.
 * Adding under a name already present overwrites that slot, so names stay unique and keep their
 * order.
 */
#include "engine/core/SceneRegistry.h"

#include <cctype>

namespace engine {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values, which a plain char can hold; hence the casts.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string toLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void SceneRegistry::add(std::string name, SceneBuilder build, std::string description) {
  for (auto& e : entries_)
    if (equalsIgnoreCase(e.name, name)) {
      e = {std::move(name), std::move(description), std::move(build)};
      return;
    }
  entries_.push_back({std::move(name), std::move(description), std::move(build)});
}

// Points into the vector, so a later add can invalidate the result.
const SceneRegistry::Entry* SceneRegistry::find(std::string_view name) const {
  for (auto& e : entries_)
    if (equalsIgnoreCase(e.name, name)) return &e;
  return nullptr;
}

} // namespace engine
