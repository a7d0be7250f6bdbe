#pragma once
// A thinned track of a run to draw its ghost from: every few physics steps the
// car's position (to the centimetre) and rotation (to a 65536th of a turn), with
// the run's distance and score then, so another run can be compared with it at
// the same distance. Each value is coded as its miss against a straight-line
// guess from the two samples before, which for a car is seldom more than a byte.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velora {

struct GhostPose {
  engine::Vec3 position{0.0f}; ///< m
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float distanceKm = 0.0f;
  int score = 0;
};

struct PoseTrack {
  /// Physics steps between two samples.
  static constexpr int kInterval = 6;
  /// The samples as coded.
  std::string bytes;
  std::uint32_t count = 0;
  bool operator==(const PoseTrack&) const = default;
};

/// Appends samples; allocates only when the bytes outgrow what was reserved.
class PoseTrackWriter {
public:
  explicit PoseTrackWriter(PoseTrack& track) : _track(track) {}
  void Append(const GhostPose& pose);

private:
  PoseTrack& _track;
  std::int64_t _last[8]{}, _before[8]{};
};

/// Decodes a track whole. False (with out cleared) when the bytes are not a
/// coded track of exactly `count` samples, or a value leaves its range.
bool DecodePoseTrack(const PoseTrack& track, std::vector<GhostPose>& out);

} // namespace velora
