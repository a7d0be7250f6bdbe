#pragma once
// Until the game-over screen offers its buttons, a crashed run in a window starts
// again with R or Enter, a second after the crash (so a held key cannot skip it).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {
class GameController;
}

namespace content {

struct RunRestartKeySettings {
  engine::Handle<velora::GameController> game;
  /// s after the crash before a key restarts.
  float delay = 1.0f;
};

class RunRestartKey : public engine::WithSettings<engine::Component, RunRestartKeySettings> {
public:
  void update() override;

private:
  float _sinceCrash = 0.0f;
};

} // namespace content
