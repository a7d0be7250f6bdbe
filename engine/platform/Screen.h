#pragma once
// What the game may ask of the display: the refresh rate, a target frame rate,
// vertical sync and full screen. The windowed main loop carries the requests to
// the window; headless runs keep the values and pace nothing.
#include "engine/core/WorldModule.h"

namespace engine {

class World;

class Screen : public WorldModule {
public:
  explicit Screen(World&) {}
  Screen() = default;

  /// Hz of the current display mode; 60 headless or when unknown.
  int refreshRate() const { return refreshRate_; }
  /// Frames per second to aim for; -1 (the default) runs as fast as vsync allows.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? -1 : fps; }
  bool vsync() const { return vsync_; }
  void setVsync(bool on) {
    vsync_ = on;
    vsyncDirty_ = true;
  }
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
    refreshRate_ = refreshRate > 0 ? refreshRate : 60;
    if (!fullScreenDirty_) fullScreen_ = fullScreen;
    if (!vsyncDirty_) vsync_ = vsync;
  }

private:
  int refreshRate_ = 60;
  int targetFrameRate_ = -1;
  bool vsync_ = true;
  bool fullScreen_ = false;
  bool vsyncDirty_ = false;
  bool fullScreenDirty_ = false;
};

} // namespace engine
