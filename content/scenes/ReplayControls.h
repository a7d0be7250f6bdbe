#pragma once
// What a replay offers besides the run: a "Replay" mark, and a way out. Escape,
// Enter or a gamepad's B or A leaves it, and so does its end, a moment after the
// run stands still: back to the menu, or out of the program when it was started
// to play this replay.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {
class RunReplayer;
}

namespace content {

struct ReplayControlsSettings {
  engine::Handle<velora::RunReplayer> replayer;
  /// s the last frame stays before the replay leaves by itself.
  float endPause = 2.5f;
  /// Leave by quitting (a replay the command line asked for) instead of opening the menu.
  bool quitToLeave = false;
};

class ReplayControls : public engine::WithSettings<engine::Component, ReplayControlsSettings> {
public:
  void update() override;

private:
  void Leave();
  float _sinceEnd = 0.0f;
  bool _left = false;
};

/// The mark and the controls over a replay's scene.
void addReplayControls(engine::World& world, velora::RunReplayer& replayer);

} // namespace content
