#pragma once
// Icons of the in-game screens, painted in code next to the shared sprites:
// retry, home, a pointing finger and a play-advert badge.
namespace engine::ui {
class Interface;
}

namespace content {

/// Paints them once per interface, with the shared sprites.
void addGameScreenSprites(engine::ui::Interface& ui);

inline constexpr const char* kRetryIcon = "retry";
inline constexpr const char* kHomeIcon = "home";
inline constexpr const char* kFingerIcon = "finger";
inline constexpr const char* kAdIcon = "adBadge";

} // namespace content
