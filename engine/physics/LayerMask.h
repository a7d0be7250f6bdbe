#pragma once
// Layer masks: one bit per scene-object layer (0-31).
#include <cstdint>

namespace engine {

inline constexpr int kLayerCount = 32;

// Built-in layers; the game names the others it uses (see Layers).
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerTransparentFX = 1;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr int kLayerWater = 4;
inline constexpr int kLayerUI = 5;

struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask none() { return {0u}; }
  static constexpr LayerMask everything() { return {0xffffffffu}; }
  /// The mask of one layer; a layer outside [0, 31] gives the empty mask.
  static constexpr LayerMask of(int layer) {
    return {layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u};
  }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < kLayerCount && (bits >> layer) & 1u; }
  constexpr bool empty() const { return bits == 0; }

  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr LayerMask& operator|=(LayerMask o) { bits |= o.bits; return *this; }
  constexpr bool operator==(const LayerMask&) const = default;
};

/// What queries see unless told otherwise: every layer except "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::of(kLayerIgnoreRaycast);

/// Whether a query can hit trigger colliders.
enum class QueryTriggers { ignore, collide };

} // namespace engine
