#pragma once
// Picks the resolution of the 3D view from the frames' real lengths: steps the
// scale down when frames miss the target and back up when there is clearly room.
// A size is judged by the mean of the middle half of its recent frames, so that
// a short burst of slow frames from elsewhere on the machine does not count;
// after every change it waits for the new size to settle, and a step up that
// soon had to be taken back makes the next try wait longer, so the scale does
// not swing between two sizes.
#include <array>
#include <cstddef>

namespace engine {

class RenderScaleController {
public:
  // Frames on a busy software renderer spread 30 % either side of their mean, so a
  // size is kept only while its typical frame fits and stepping up wants clear room.
  struct Tuning {
    float minScale = 0.5f;     /// [0.25, 1] smallest scale of each side
    float maxScale = 1.0f;     /// [minScale, 1]
    float quantum = 0.05f;     /// scales are whole multiples of this
    float missMargin = 1.0f;   /// a smoothed frame above target x this misses
    float missSeconds = 0.25f; /// s of missing before stepping down
    float roomMargin = 0.8f;   /// step up when the next size's predicted frame is below target x this
    float settleSeconds = 0.5f; /// s after a change whose frames are not judged
    float upWaitSeconds = 2.0f;     /// s at one size before trying a larger one
    float maxUpWaitSeconds = 16.0f; /// the longest that wait grows to
  };

  RenderScaleController() = default;
  explicit RenderScaleController(const Tuning& tuning);

  /// One frame: its length and the length wanted, seconds. True when the scale changed.
  bool addFrame(float frameSeconds, float targetSeconds);
  /// [minScale, maxScale] of each side of the screen.
  float scale() const { return scale_; }
  /// Starts over at the given scale (clamped), forgetting what was measured.
  void reset(float scale = 1.0f);
  /// The typical recent frame length, seconds (0 before any frame was judged).
  float smoothedSeconds() const { return smoothed_; }
  /// Frames a size is judged by; a judgement needs half of them.
  static constexpr std::size_t kWindow = 32;
  const Tuning& tuning() const { return tuning_; }

private:
  float quantise(float s) const;
  /// Seconds a frame is expected to take at scale s.
  float predict(float s) const;
  void change(float to, bool up);

  Tuning tuning_;
  float scale_ = 1.0f;
  float smoothed_ = 0.0f;
  bool judging_ = false; // enough frames at this size to judge it
  std::array<float, kWindow> recent_{};
  std::size_t recentCount_ = 0, recentNext_ = 0;
  float sinceChange_ = 0.0f;
  float missing_ = 0.0f;
  float upWait_ = 2.0f;
  bool lastChangeUp_ = false;
  float heldScale_ = 1.0f; // the scale before the last step up
  // The last size measured before the current one.
  bool hasPoint_ = false;
  float pointScale_ = 1.0f;
  float pointSeconds_ = 0.0f;
  float pointAge_ = 0.0f;
};

} // namespace engine
