#pragma once
// Layer names and the collision matrix of one physics world. Layers 0, 1, 2, 4
// and 5 carry their built-in names; the game names the others it uses.
#include "engine/physics/LayerMask.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
  Layers();

  /// An empty name clears it. A layer outside [0, 31] logs an error.
  void setName(int layer, std::string name);
  /// Empty for unnamed layers and layers outside [0, 31].
  const std::string& name(int layer) const;
  /// The layer with that name (exact match), else -1.
  int fromName(std::string_view name) const;
  /// The mask of the named layers; unknown names log a warning and add nothing.
  LayerMask mask(std::initializer_list<std::string_view> names) const;

  /// Whether colliders on the two layers touch (symmetric; all pairs do at first).
  bool collide(int a, int b) const;
  void setCollide(int a, int b, bool collide);
  /// The layers that a collider on this layer touches.
  LayerMask collisionMask(int layer) const;

  /// Grows with every change of the matrix (the world re-filters its pairs).
  std::uint64_t matrixVersion() const { return matrixVersion_; }

private:
  std::array<std::string, kLayerCount> names_;
  std::array<std::uint32_t, kLayerCount> matrix_;
  std::uint64_t matrixVersion_ = 1;
};

} // namespace engine
