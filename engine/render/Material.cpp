/*
 * Looks up named values by string_view without building a string, returning the caller's fallback
 * for absent keys.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::getFloat(std::string_view key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

int Material::getInt(std::string_view key, int fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

} // namespace engine
