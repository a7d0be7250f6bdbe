/*
 * Fills one RunRecording over the life of a stage. awake() opens two track writers on it,
 * lateUpdate() appends a finger sample per frame and stamps events with the frame count,
 * physicsStep() thins out the car's poses, and onDestroy() closes the tracks, adds the result and
 * moves the whole to the archive. _frame only grows, so the events lie in frame order, which the
 * replayer's cursors rely on. Once _overflow is set no more finger or pose samples are taken and
 * the recording is dropped whole.
 */
#include "replay/RunRecorder.h"

#include "car/CarInputController.h"
#include "car/TouchInput.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/ScoreController.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"
#include "replay/RunArchive.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

#include <cmath>

namespace velora {

void RunRecorder::awake() {
  _run = RunRecording{};
  _run.stage = stage;
  _run.seed = seed;
  _run.car = carName;
  _run.colour = colour;
  _run.pilot = pilot;
  _run.dailyDay = dailyDay;
  _run.finger.bytes.reserve(reservedFingerBytes);
  _run.poses.bytes.reserve(reservedPoseBytes);
  _run.events.reserve(64);
  // The writers fill _run's own tracks, so _run is reset before they are built and must stay in
  // place until they are dropped.
  _finger.emplace(_run.finger);
  _poses.emplace(_run.poses);
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) {
    _run.start.coins = inventory->Coins().GetValue();
    _run.start.highScore = inventory->GetHighScore(engine::toLower(stage));
    if (const CarFamily* family = inventory->SelectedCarGroup())
      _run.start.difficultyScaling = family->DifficultyScalingEffectMultiplier;
  }

  // The first frame takes no game time, whatever the frames before were like,
  // and no part of a step is carried over into the run; from the second frame on
  // each frame is one step.
  engine::Time& clock = world().time();
  clock.setTimeScale(0.0f);
  clock.clearStepAccumulator();
  // The same value the clock was just given, so the first lateUpdate() notes any departure from
  // it: if the scale is 1 by the end of frame 0, an event for frame 0 makes frame 1 of the replay
  // run at 1.
  _timeScale = 0.0f;
  if (auto* screen = world().findModule<engine::Screen>()) screen->setFixedFrames(true);

  if (GameStateController* s = state.get())
    s->onGameStateChanged.subscribe(*this, [this](GameState previous, GameState current) {
      if (previous == GameState::postGame && current == GameState::inGame)
        AddEvent({_frame, RunEventKind::continueRun, 1.0f, {}});
    });
}

// A full list marks the whole run as overflowed rather than losing one event, since a replay
// without that event would go another way.
void RunRecorder::AddEvent(const RunEvent& e) {
  if (_run.events.size() >= RunRecording::kMaxEvents) {
    _overflow = true;
    return;
  }
  _run.events.push_back(e);
}

void RunRecorder::lateUpdate() {
  if (_overflow) return;
  if (_run.finger.frames >= RunRecording::kMaxFrames) {
    _overflow = true;
    return;
  }
  // The finger as the steering read it this frame, and the settings it read it with.
  FingerSample finger;
  const CarInputController* in = input.get();
  const TouchInput* t = touch.get();
  if (in && t && in->SteeringFingerDown()) {
    finger.down = true;
    // Stored in whole steps: x = 0.5 becomes half of kFingerSteps. The product has to fit 16 bits.
    finger.x = static_cast<std::uint16_t>(std::nearbyint(t->screenPosition.x * static_cast<float>(kFingerSteps)));
  }
  _finger->Append(finger);
  if (in) {
    // Frame 0 sets the recording's base steering. A later change is stamped with the frame that
    // already steered with it, so the replayer has to apply it before that frame starts.
    if (_frame == 0) _run.steering = _steering = in->SteeringUsed();
    else if (!(in->SteeringUsed() == _steering)) {
      _steering = in->SteeringUsed();
      AddEvent({_frame, RunEventKind::steering, 1.0f, _steering});
    }
  }
  // The time scale the next frame will run at.
  const float scale = time().timeScale();
  if (scale != _timeScale) {
    _timeScale = scale;
    AddEvent({_frame, RunEventKind::timeScale, scale, {}});
  }
  const GameStateController* s = state.get();
  const GameController* g = game.get();
  // Worked out afresh each frame: a run left while still inGame ends as time, and a continue turns
  // an earlier crash back into time. wall is what remains when the cause is neither roll nor air.
  if (!s || s->State() == GameState::inGame) _end = RunEnd::time;
  else if (g && g->EndCause() == RunEndCause::roll) _end = RunEnd::roll;
  else if (g && g->EndCause() == RunEndCause::air) _end = RunEnd::air;
  else _end = RunEnd::wall;
  // Raised last, so that what is recorded above carries the number of the frame just played.
  ++_frame;
}

void RunRecorder::physicsStep() {
  if (_overflow) return;
  // The counter goes up after the test, so the very first step gives a pose and then every
  // kInterval-th one.
  if (_steps++ % PoseTrack::kInterval != 0) return;
  const engine::GameObject* c = car.get();
  if (!c) return;
  GhostPose pose;
  pose.position = c->transform().position();
  pose.rotation = c->transform().rotation();
  if (const ScoreController* sc = score.get()) {
    pose.distanceKm = sc->DistanceTravelledKm();
    pose.score = sc->GetScore();
  }
  _poses->Append(pose);
}

RunResult RunRecorder::Result() const {
  RunResult r;
  r.stage = stage;
  r.end = _end;
  r.curveDriftDeg = _drift;
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  // Without an inventory the result holds just the stage, the end and the drift.
  if (!inventory) return r;
  const RunSummary& s = inventory->LastRunSummary;
  if (!s.StageApiName.empty()) r.stage = s.StageApiName;
  r.score = s.Score.GetValue();
  r.coinsEarned = s.CoinsEarnedTotal();
  r.coinTotal = inventory->Coins().GetValue();
  r.highScore = inventory->GetHighScore(r.stage);
  r.distanceKm = s.DistanceTravelledKm;
  r.durationS = s.Duration;
  r.coinsDoubled = s.DoubleCoinsAdBonus;
  return r;
}

// Fixed frames are given up first, whatever became of the recording. The writers are finished and
// dropped before _run is moved away from under them, and the result is filled in before the move.
void RunRecorder::onDestroy() {
  if (auto* screen = world().findModule<engine::Screen>()) screen->setFixedFrames(false);
  if (!_finger) return;
  _finger->Finish();
  _finger.reset();
  _poses.reset();
  if (_overflow || _run.finger.frames == 0) return;
  // The coins the summary compared with (the run's start, unless something paid out during it).
  if (PlayerInventory* inventory = PlayerInventory::Instance(world()))
    _run.start.coins = inventory->LastRunSummary.OldCoinTotal.GetValue();
  _run.result = Result();
  if (RunArchive* archive = RunArchive::Instance(world())) archive->RunEnded(std::move(_run));
}

} // namespace velora
