#pragma once
// The scene "settings", loaded on top of the menu, a paused stage or the game
// over: one row per setting, the version, and the back button.
namespace engine {
class SceneRegistry;
}

namespace content {

void registerSettingsScene(engine::SceneRegistry& registry);

} // namespace content
