#pragma once
// The pause overlay of a stage or the tutorial: a calm dimmed screen with the
// run's score, the best and the coins, and resume, settings and home buttons.
// It shows on the pause controller's onPause and goes on its onResume.
namespace engine {
class World;
}
namespace velora {
class PauseController;
}

namespace content {

void buildPauseOverlay(engine::World& world, velora::PauseController& pause);

} // namespace content
