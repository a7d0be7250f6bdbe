#pragma once
// Colours are RGBA in [0, 1], the values a designer picks (display values); the
// renderer lights them as they are, as mobile renderers do.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

using Color = Vec4;

namespace color {

inline const Color white{1, 1, 1, 1};
inline const Color black{0, 0, 0, 1};
inline const Color clear{0, 0, 0, 0};

/// 0xRRGGBB as a colour.
inline Color hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Color lerp(const Color& a, const Color& b, float t) { return a + (b - a) * math::clamp01(t); }

/// Packs to bytes R, G, B, A in memory order (little-endian 0xAABBGGRR).
inline std::uint32_t pack(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(math::clamp01(v) * 255.0f + 0.5f); };
  return b(c.x) | (b(c.y) << 8) | (b(c.z) << 16) | (b(c.w) << 24);
}

} // namespace color
} // namespace engine
