/*
 * Drives the game from a recording with two cursors over one event list, because the kinds act at
 * different times. Steering and continue events of frame 5 are applied by Prepare(5), at the end
 * of frame 4; a time-scale event of frame 5 is applied at the end of frame 5 and so acts on frame
 * 6.
 */
#include "replay/RunReplayer.h"

#include "car/CarInputController.h"
#include "car/TouchInput.h"
#include "game/GameController.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace velora {

void RunReplayer::awake() {
  engine::Time& clock = world().time();
  clock.setTimeScale(0.0f);
  clock.clearStepAccumulator();
  if (auto* screen = world().findModule<engine::Screen>()) screen->setFixedFrames(true);
  // With nothing to play the run is finished at once: lateUpdate() then holds the clock at 0 and
  // onFinished is not raised.
  if (!recording || recording->Frames() == 0) {
    _finished = true;
    return;
  }
  _finger.emplace(recording->finger.bytes);
  if (CarInputController* in = input.get()) in->OverrideSteering(recording->steering);
  Prepare(0);
}

void RunReplayer::Prepare(std::uint32_t frame) {
  const std::vector<RunEvent>& events = recording->events;
  // Time-scale events are stepped over here; lateUpdate() picks them up with its own cursor.
  for (; _nextBefore < events.size() && events[_nextBefore].frame <= frame; ++_nextBefore) {
    const RunEvent& e = events[_nextBefore];
    if (e.frame != frame) continue;
    if (e.kind == RunEventKind::steering) {
      if (CarInputController* in = input.get()) in->OverrideSteering(e.steering);
    } else if (e.kind == RunEventKind::continueRun) {
      if (GameController* g = game.get()) g->RestartCurrentRun();
    }
  }
  FingerSample sample;
  // When the track runs out, the default sample stands in, the same one the recorder stores for a
  // frame without a steering finger.
  if (!_finger->Next(sample)) sample = {};
  if (TouchInput* t = touch.get()) t->Feed(sample);
}

void RunReplayer::lateUpdate() {
  if (_finished) {
    world().time().setTimeScale(0.0f);
    return;
  }
  const std::vector<RunEvent>& events = recording->events;
  for (; _nextScale < events.size() && events[_nextScale].frame <= _frame; ++_nextScale)
    if (events[_nextScale].kind == RunEventKind::timeScale && events[_nextScale].frame == _frame)
      _timeScale = events[_nextScale].timeScale;
  // Whatever else set it this frame, the next frame runs at the recorded scale.
  world().time().setTimeScale(_timeScale);
  // With 3 recorded frames, awake() prepares frame 0, the first two calls prepare 1 and 2, and the
  // third ends the replay.
  ++_frame;
  if (_frame < recording->Frames()) {
    Prepare(_frame);
    return;
  }
  _finished = true;
  world().time().setTimeScale(0.0f);
  if (TouchInput* t = touch.get()) t->Feed({});
  onFinished.invoke();
  if (quitAtEnd) world().quit();
}

void RunReplayer::onDestroy() {
  if (auto* screen = world().findModule<engine::Screen>()) screen->setFixedFrames(false);
}

} // namespace velora
