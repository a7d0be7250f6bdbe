#pragma once
// Plays a recorded run again: feeds the recorded finger to the steering input one
// frame ahead, steers with the recording's settings, sets the time scale the run
// had (its pauses) and grants its continues for the same physics steps. Starts,
// like the recorder, on a frame of no game time with fixed frames after, so the
// stage, the seed and this input make the same run again. After the last frame
// the run stands still and onFinished is raised.
#include "records/RunRecording.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <memory>
#include <optional>

namespace velora {

class CarInputController;
class GameController;
class TouchInput;

struct RunReplayerSettings {
  engine::Handle<GameController> game;
  engine::Handle<CarInputController> input;
  engine::Handle<TouchInput> touch;
  std::shared_ptr<const RunRecording> recording;
  /// Ask the program to end after the last frame (a scripted replay).
  bool quitAtEnd = false;
};

class RunReplayer : public engine::WithSettings<engine::Component, RunReplayerSettings> {
public:
  engine::Event<> onFinished;
  bool Finished() const { return _finished; }
  /// Frames played so far.
  std::uint32_t Frame() const { return _frame; }

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

private:
  /// What frame `frame` must see before it starts: its finger, its steering settings, a continue.
  void Prepare(std::uint32_t frame);

  std::optional<FingerTrackReader> _finger;
  std::size_t _nextScale = 0;  // the next time-scale event
  std::size_t _nextBefore = 0; // the next event that acts before its frame
  std::uint32_t _frame = 0;
  float _timeScale = 0.0f;
  bool _finished = false;
};

} // namespace velora
