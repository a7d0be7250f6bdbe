#pragma once
// Frame times of a measured run, for reports: the mean and percentiles of each
// part of a frame. Memory for the run is taken up front.
#include <cstddef>
#include <vector>

namespace engine {

class FrameTimeStats {
public:
  /// Room for this many frames without taking memory while they run.
  explicit FrameTimeStats(std::size_t expectedFrames = 0) { samples_.reserve(expectedFrames); }

  void add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  /// Seconds; 0 without samples.
  double mean() const;
  /// The p-th percentile (p in [0, 100]) by the nearest-rank rule, seconds; 0 without samples.
  double percentile(double p) const;
  double max() const;

private:
  std::vector<double> samples_;
};

} // namespace engine
