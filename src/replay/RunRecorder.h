#pragma once
// Records a stage run as it is played (every run is recorded): the finger the
// steering input steered with each frame, the time scale whenever it changes (a
// pause and the ramp back), the continues and the steering settings, and every
// few physics steps the car's pose with the score and distance then. When the
// stage is left it adds what the run came to and hands the recording to the
// RunArchive system. A recorded run starts on a frame of no game time and asks
// for fixed frames, so that nothing before it and no frame's length changes what
// it does: a replay of it is the same run.
#include "records/RunRecording.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cstddef>
#include <optional>
#include <string>

namespace velora {

class CarInputController;
class GameController;
class GameStateController;
class ScoreController;
class TouchInput;

struct RunRecorderSettings {
  engine::Handle<GameController> game;
  engine::Handle<GameStateController> state;
  engine::Handle<ScoreController> score;
  engine::Handle<CarInputController> input;
  engine::Handle<TouchInput> touch;
  engine::Handle<engine::GameObject> car;
  // What made the run, set by the stage's builder.
  std::string stage;
  std::uint32_t seed = 0;
  std::string carName;
  int colour = 0;
  RecordedPilot pilot = RecordedPilot::none;
  int dailyDay = -1;
  /// Bytes kept ready for the finger and the poses, so a steady frame allocates
  /// nothing: an hour of a busy run (a longer one grows them now and then).
  std::size_t reservedFingerBytes = 320'000;
  std::size_t reservedPoseBytes = 360'000;
};

class RunRecorder : public engine::WithSettings<engine::Component, RunRecorderSettings> {
public:
  /// The recording so far.
  const RunRecording& Recording() const { return _run; }
  /// What the autopilot measured (its mean slip in the bends), for the result.
  void NoteAutopilotDrift(double degrees) { _drift = degrees; }
  /// Frames recorded so far.
  std::uint32_t Frames() const { return _run.finger.frames; }

  void awake() override;
  void lateUpdate() override;
  void physicsStep() override;
  void onDestroy() override;

private:
  void AddEvent(const RunEvent& e);
  RunResult Result() const;

  RunRecording _run;
  std::optional<FingerTrackWriter> _finger;
  std::optional<PoseTrackWriter> _poses;
  float _timeScale = 0.0f;
  SteeringSetup _steering;
  std::uint32_t _frame = 0;
  std::uint64_t _steps = 0;
  RunEnd _end = RunEnd::time;
  std::optional<double> _drift;
  bool _overflow = false; // too long to keep
};

} // namespace velora
