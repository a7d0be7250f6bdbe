#pragma once
// The game's interface sprites, painted in code into the interface atlas:
// rounded panels, circles, rings and icons (pause, play, gear, arrows, coin,
// lock, check). Found again by name through Interface::findSprite.
namespace engine::ui {
class Interface;
}

namespace content {

/// Paints them once per interface (later calls find them already there).
void addInterfaceSprites(engine::ui::Interface& ui);

inline constexpr const char* kPanelSprite = "panel";           // nine-sliced, 24-texel corners
inline constexpr const char* kPanelSmallSprite = "panelSmall"; // nine-sliced, 12-texel corners
inline constexpr const char* kCircleSprite = "circle";
inline constexpr const char* kRingSprite = "ring";
inline constexpr const char* kPauseIcon = "pause";
inline constexpr const char* kPlayIcon = "play";
inline constexpr const char* kGearIcon = "gear";
inline constexpr const char* kArrowLeftIcon = "arrowLeft";
inline constexpr const char* kArrowRightIcon = "arrowRight";
inline constexpr const char* kCoinIcon = "coin";
inline constexpr const char* kLockIcon = "lock";
inline constexpr const char* kCheckIcon = "check";

} // namespace content
