#include "engine/render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
/// s a step up must last before it counts as a good one and the wait shrinks again.
constexpr float kKeptSeconds = 4.0f;
/// s for which the frame time measured at the previous size still says something.
constexpr float kPointSeconds = 10.0f;
} // namespace

RenderScaleController::RenderScaleController(const Tuning& tuning) : tuning_(tuning) {
  tuning_.minScale = std::clamp(tuning.minScale, 0.25f, 1.0f);
  tuning_.maxScale = std::clamp(tuning.maxScale, tuning_.minScale, 1.0f);
  tuning_.quantum = std::clamp(tuning.quantum, 0.01f, 0.5f);
  tuning_.maxUpWaitSeconds = std::max(tuning.maxUpWaitSeconds, tuning.upWaitSeconds);
  reset(tuning_.maxScale);
}

float RenderScaleController::quantise(float s) const {
  float q = std::round(s / tuning_.quantum) * tuning_.quantum;
  return std::clamp(q, tuning_.minScale, tuning_.maxScale);
}

void RenderScaleController::reset(float scale) {
  scale_ = quantise(std::isfinite(scale) ? scale : tuning_.maxScale);
  smoothed_ = 0.0f;
  judging_ = false;
  recentCount_ = recentNext_ = 0;
  sinceChange_ = 0.0f;
  missing_ = 0.0f;
  upWait_ = tuning_.upWaitSeconds;
  lastChangeUp_ = false;
  heldScale_ = scale_;
  hasPoint_ = false;
}

float RenderScaleController::predict(float s) const {
  // A frame costs a fixed part and a part per pixel: t = f + p s^2. With a recent
  // measurement at a size far enough from this one both are known; without one,
  // all of it is pixels, which overstates a larger size.
  if (hasPoint_ && pointAge_ < kPointSeconds) {
    float ds = scale_ * scale_ - pointScale_ * pointScale_;
    // Sizes close together give a slope made of noise.
    if (std::abs(ds) > 0.15f) {
      float perPixel = (smoothed_ - pointSeconds_) / ds;
      float fixed = smoothed_ - perPixel * scale_ * scale_;
      if (perPixel > 0.0f && fixed >= 0.0f) return fixed + perPixel * s * s;
    }
  }
  float ratio = s / scale_;
  return smoothed_ * ratio * ratio;
}

void RenderScaleController::change(float to, bool up) {
  if (judging_) {
    hasPoint_ = true;
    pointScale_ = scale_;
    pointSeconds_ = smoothed_;
    pointAge_ = 0.0f;
  }
  scale_ = to;
  judging_ = false;
  recentCount_ = recentNext_ = 0;
  sinceChange_ = 0.0f;
  missing_ = 0.0f;
  lastChangeUp_ = up;
}

bool RenderScaleController::addFrame(float frameSeconds, float targetSeconds) {
  if (!(frameSeconds > 0.0f) || !(targetSeconds > 0.0f) || !std::isfinite(frameSeconds) ||
      !std::isfinite(targetSeconds))
    return false;
  sinceChange_ += frameSeconds;
  pointAge_ += frameSeconds;
  // The first frames at a new size pay for new targets and are not typical.
  if (sinceChange_ < tuning_.settleSeconds) return false;

  // One long frame (a load, a hitch) counts for no more time than three missed ones.
  float sample = std::min(frameSeconds, 3.0f * targetSeconds);
  recent_[recentNext_] = sample;
  recentNext_ = (recentNext_ + 1) % kWindow;
  recentCount_ = std::min(recentCount_ + 1, kWindow);
  if (recentCount_ < kWindow / 2) return false;
  judging_ = true;
  // The mean of the middle half: bursts and gaps at either end do not move it.
  std::array<float, kWindow> sorted = recent_;
  auto end = sorted.begin() + static_cast<std::ptrdiff_t>(recentCount_);
  std::sort(sorted.begin(), end);
  std::size_t quarter = recentCount_ / 4;
  float sum = 0.0f;
  for (std::size_t i = quarter; i < recentCount_ - quarter; ++i) sum += sorted[i];
  smoothed_ = sum / static_cast<float>(recentCount_ - 2 * quarter);
  if (lastChangeUp_ && sinceChange_ > tuning_.settleSeconds + kKeptSeconds) {
    upWait_ = tuning_.upWaitSeconds;
    lastChangeUp_ = false;
  }

  if (smoothed_ > targetSeconds * tuning_.missMargin) {
    missing_ += sample;
    if (missing_ < tuning_.missSeconds || scale_ <= tuning_.minScale) return false;
    float to;
    if (lastChangeUp_) {
      // A larger size that could not be held: back to the one that held, and wait
      // longer before trying again.
      to = heldScale_;
      upWait_ = std::min(upWait_ * 2.0f, tuning_.maxUpWaitSeconds);
    } else {
      // As if all of the frame were pixels: the largest size that could fit. If it
      // is not enough, the next miss steps further; a fitted fixed part could send
      // the scale to the bottom on one noisy measurement.
      float fits = scale_ * std::sqrt(targetSeconds * 0.95f / smoothed_);
      to = std::floor(fits / tuning_.quantum + 1e-3f) * tuning_.quantum;
    }
    to = std::clamp(std::min(to, scale_ - tuning_.quantum), tuning_.minScale, tuning_.maxScale);
    change(to, false);
    return true;
  }
  missing_ = 0.0f;

  if (scale_ < tuning_.maxScale && sinceChange_ >= upWait_) {
    float next = quantise(scale_ + tuning_.quantum);
    if (predict(next) < targetSeconds * tuning_.roomMargin) {
      heldScale_ = scale_;
      change(next, true);
      return true;
    }
  }
  return false;
}

} // namespace engine
