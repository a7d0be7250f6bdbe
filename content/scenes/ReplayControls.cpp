/*
 * Puts a small mark over a replay and ends the scene on a key press or once the replay has stood
 * finished for a while. addReplayControls builds the screen and hangs the component on its object;
 * from then on update polls the input each frame and hands over to Leave.
 */
#include "content/scenes/ReplayControls.h"

#include "app/MySceneManager.h"
#include "content/common/LaunchOptions.h"
#include "content/ui/Theme.h"
#include "replay/RunReplayer.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine::ui;

void ReplayControls::update() {
  const velora::RunReplayer* r = replayer.get();
  if (!r || _left) return;
  const engine::InputState& in = world().input();
  const bool asked = in.getKeyDown(engine::Key::escape) || in.getKeyDown(engine::Key::enter) ||
                     in.getGamepadButtonDown(engine::GamepadButton::east) ||
                     in.getGamepadButtonDown(engine::GamepadButton::south);
  // Unscaled time, so the pause lasts real seconds whatever the time scale: 2.5 s is about 150
  // frames at 60 a second.
  if (r->Finished()) _sinceEnd += time().unscaledDeltaTime();
  if (asked || (r->Finished() && _sinceEnd >= endPause)) Leave();
}

void ReplayControls::Leave() {
  // Set before anything else: update returns on it, so a second key press cannot ask for the scene
  // change again.
  _left = true;
  if (quitToLeave) {
    world().quit();
    return;
  }
  // Without a scene manager there is no menu to open, so the program ends instead.
  if (velora::MySceneManager* scenes = velora::MySceneManager::Instance(world())) scenes->ChangeScene("menu", true);
  else world().quit();
}

void addReplayControls(engine::World& world, velora::RunReplayer& replayer) {
  ScreenOptions options;
  options.navigable = false;
  Build screen = Build::screen(world, veloraTheme(), "Replay", options);
  auto& controls = screen.object().addComponent<ReplayControls>();
  controls.replayer = replayer;
  const auto* launch = world.findModule<LaunchOptions>();
  controls.quitToLeave = launch && launch->replayQuits;
  Build mark = screen.panel("Mark", PanelRole::raised).size(200, 64).place(Place::topLeft, {20.0f, -20.0f}).column(0.0f);
  mark.text("REPLAY", TextRole::heading).height(34);
  mark.text("Esc to leave", TextRole::caption).height(22);
}

} // namespace content
