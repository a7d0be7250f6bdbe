#pragma once
// R and Enter retry a crashed run from its game-over screen, as the screen's
// retry button does, a second after the crash (so a held key cannot skip it).
// Only while that screen is the one the keys walk (not under the continue offer
// or the pause), and Enter only until the keys have shown the focus: then it
// presses the focused button instead.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {
class GameController;
}
namespace engine::ui {
class FocusScope;
}

namespace content {

struct RunRestartKeySettings {
  engine::Handle<velora::GameController> game;
  /// The game-over screen's focus scope.
  engine::Handle<engine::ui::FocusScope> screen;
  /// s after the crash before a key restarts.
  float delay = 1.0f;
};

class RunRestartKey : public engine::WithSettings<engine::Component, RunRestartKeySettings> {
public:
  void update() override;

private:
  float _sinceCrash = 0.0f;
  bool _ringShown = false;
};

} // namespace content
