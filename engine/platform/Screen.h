#pragma once
// What the game may ask of the display: the refresh rate, a target frame rate,
// vertical sync and full screen, and what the display tells it: the safe area.
// The windowed main loop carries the requests to the window; headless runs keep
// the values and pace nothing.
#include "engine/core/WorldModule.h"

namespace engine {

/// Pixels along each edge of the window that a notch, rounded corners or the
/// system's bars cover, so interface layouts keep clear of them.
struct SafeAreaInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

class Screen : public WorldModule {
public:
  /// The refresh rate reported when there is no screen (headless runs).
  static constexpr int kHeadlessRefreshRate = 60;
  /// targetFrameRate() when the game has not asked for one: as fast as vsync allows.
  static constexpr int kPlatformDefaultFrameRate = -1;

  Screen() = default;

  /// Hz of the current display mode; 60 headless or when unknown.
  int refreshRate() const { return refreshRate_; }
  /// Frames per second to aim for; kPlatformDefaultFrameRate unless the game asked.
  int targetFrameRate() const { return targetFrameRate_; }
  /// A value of 0 or below restores the platform default.
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : kPlatformDefaultFrameRate; }
  /// The frame rate to hold: the target when the game asked for one, else the refresh rate.
  int aimedFrameRate() const { return targetFrameRate_ > 0 ? targetFrameRate_ : refreshRate_; }
  bool vsync() const { return vsync_; }
  void setVsync(bool on) {
    vsync_ = on;
    vsyncDirty_ = true;
  }
  /// Every frame one physics step (1/60 s) long, at most 60 a second, instead of
  /// frames as long as the real ones: what a run asks for that must replay
  /// exactly. A machine too slow for 60 frames a second then plays it slower
  /// rather than differently. Headless frames are always fixed.
  bool fixedFrames() const { return fixedFrames_; }
  void setFixedFrames(bool on) { fixedFrames_ = on; }
  /// 0 on the desktop; the platform's report (or a test's setting) on a phone.
  const SafeAreaInsets& safeArea() const { return safeArea_; }
  /// Negative or non-finite values read as 0.
  void setSafeArea(const SafeAreaInsets& insets);
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on) {
    fullScreen_ = on;
    fullScreenDirty_ = true;
  }

  // For the main loop.
  /// A pending full-screen request, once.
  bool takeFullScreenRequest(bool& on) {
    on = fullScreen_;
    bool d = fullScreenDirty_;
    fullScreenDirty_ = false;
    return d;
  }
  bool takeVsyncRequest(bool& on) {
    on = vsync_;
    bool d = vsyncDirty_;
    vsyncDirty_ = false;
    return d;
  }
  /// What the window really has now.
  void report(int refreshRate, bool fullScreen, bool vsync) {
    refreshRate_ = refreshRate > 0 ? refreshRate : kHeadlessRefreshRate;
    if (!fullScreenDirty_) fullScreen_ = fullScreen;
    if (!vsyncDirty_) vsync_ = vsync;
  }

private:
  int refreshRate_ = kHeadlessRefreshRate;
  int targetFrameRate_ = kPlatformDefaultFrameRate;
  bool vsync_ = true;
  bool fullScreen_ = false;
  bool fixedFrames_ = false;
  bool vsyncDirty_ = false;
  bool fullScreenDirty_ = false;
  SafeAreaInsets safeArea_;
};

inline void Screen::setSafeArea(const SafeAreaInsets& in) {
  auto clean = [](float v) { return v > 0.0f && v < 1e6f ? v : 0.0f; };
  safeArea_ = {clean(in.left), clean(in.top), clean(in.right), clean(in.bottom)};
}

} // namespace engine
