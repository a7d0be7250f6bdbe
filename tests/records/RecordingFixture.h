#pragma once
// A small recording with a bit of everything: a finger that rests, glides,
// jumps and lifts, each kind of event, a few poses and a result.
#include "records/FingerTrack.h"
#include "records/PoseTrack.h"
#include "records/RunRecording.h"

#include <cmath>
#include <vector>

namespace testing_support {

/// The finger of frame i of the fixture.
inline velora::FingerSample fixtureFinger(int i) {
  if (i < 10 || (i >= 200 && i < 230)) return {};                                // up
  if (i < 100) return {true, 512};                                               // resting
  if (i < 150) return {true, static_cast<std::uint16_t>(512 + (i - 100) * 3)};   // a glide
  if (i < 200) return {true, static_cast<std::uint16_t>(i % 2 ? 0 : velora::kFingerSteps)}; // jumps to the edges
  return {true, static_cast<std::uint16_t>(700 - (i - 230))};
}

inline velora::RunRecording fixtureRecording(int frames = 300) {
  using namespace velora;
  RunRecording r;
  r.stage = "forest";
  r.seed = 4'000'000'123u;
  r.car = "ae86";
  r.colour = 2;
  r.pilot = RecordedPilot::skilled;
  r.dailyDay = 20'000;
  r.recordedAt = 1'790'000'000;
  r.start = {1234, 5678, 1.25f};
  r.steering = {1, 7, true};
  FingerTrackWriter finger(r.finger);
  for (int i = 0; i < frames; ++i) finger.Append(fixtureFinger(i));
  finger.Finish();
  r.events = {{0, RunEventKind::timeScale, 1.0f, {}},
              {120, RunEventKind::timeScale, 0.0f, {}},
              {121, RunEventKind::steering, 1.0f, {0, 3, false}},
              {140, RunEventKind::timeScale, 0.5f, {}},
              {250, RunEventKind::continueRun, 1.0f, {}}};
  PoseTrackWriter poses(r.poses);
  for (int i = 0; i < frames / PoseTrack::kInterval; ++i) {
    GhostPose p;
    p.position = engine::Vec3(std::sin(i * 0.1f) * 20.0f, 0.3f, i * 1.5f);
    p.rotation = engine::math::euler(0.0f, static_cast<float>(i * 7 % 360), 0.0f);
    p.distanceKm = i * 0.0015f;
    p.score = i * 11;
    poses.Append(p);
  }
  RunResult result;
  result.stage = "forest";
  result.score = 4321;
  result.coinsEarned = 432;
  result.coinTotal = 1666;
  result.highScore = 5678;
  result.distanceKm = 1.5f;
  result.durationS = 5.0f;
  result.end = RunEnd::roll;
  result.curveDriftDeg = 19.5;
  r.result = result;
  return r;
}

} // namespace testing_support
