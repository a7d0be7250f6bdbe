#pragma once
// The menu's own icons, painted in code next to the shared sprites: the trophy
// beside a stage's best score.
namespace engine::ui {
class Interface;
}

namespace content {

/// Paints them once per interface, with the shared sprites.
void addMenuSprites(engine::ui::Interface& ui);

inline constexpr const char* kTrophyIcon = "trophy";

} // namespace content
