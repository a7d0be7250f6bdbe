#pragma once
// The shapes the interface kit draws with, painted in code once per interface:
//   "kit.rounded"  a rounded box (corner radius kRoundedRadius texels), nine-sliced
//   "kit.outline"  a rounded outline, kOutlineLine texels wide with corners of
//                  kOutlineRadius, nine-sliced: the focus ring
//   "kit.circle"   a disc, for knobs and dots
//   "kit.shadow"   a soft rounded shadow, nine-sliced, spreading kShadowSpread texels
namespace engine::ui {

class Interface;

inline constexpr float kRoundedRadius = 32.0f;
inline constexpr float kOutlineLine = 6.0f;
inline constexpr float kOutlineRadius = 42.0f;
inline constexpr float kShadowSpread = 24.0f;

/// Paints them unless the interface has them already.
void addKitSprites(Interface& ui);

} // namespace engine::ui
