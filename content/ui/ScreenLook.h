#pragma once
// The in-game screens' shared look: colours, the round icon button and the pill button.
#include "engine/render/Color.h"
#include "engine/ui/ScreenBuild.h"

#include <string_view>

namespace engine::ui {
class Button;
}

namespace content::look {

inline const engine::Color kInk{0.97f, 0.98f, 1.0f, 1.0f};
inline const engine::Color kMuted{0.68f, 0.73f, 0.82f, 1.0f};
inline const engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
inline const engine::Color kCard{0.09f, 0.11f, 0.18f, 0.96f};
inline const engine::Color kCardRaised{0.15f, 0.18f, 0.27f, 1.0f};
inline const engine::Color kAccent{1.0f, 0.58f, 0.16f, 1.0f};
inline const engine::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline const engine::Color kGo{0.22f, 0.78f, 0.45f, 1.0f};
inline const engine::Color kDanger{0.90f, 0.22f, 0.26f, 1.0f};
inline const engine::Color kDim{0.02f, 0.03f, 0.07f, 0.62f};

/// A round button with an icon sprite.
engine::ui::Button& iconButton(engine::Transform& parent, std::string name, const engine::ui::build::Place& place,
                               std::string_view icon, const engine::Color& face, const engine::Color& iconColor);
/// A pill button with a label and, when given, an icon on its left (sized by the place's height).
engine::ui::Button& pillButton(engine::Transform& parent, std::string name, const engine::ui::build::Place& place,
                               std::string_view text, float fontSize, const engine::Color& face,
                               const engine::Color& textColor, std::string_view icon = {});

} // namespace content::look
