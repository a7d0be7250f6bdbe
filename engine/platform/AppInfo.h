#pragma once
// Facts about the running program: its version, whether it is a development
// build, the screen's refresh rate and the frame rate the game asks for.
#include "engine/core/WorldModule.h"

#include <string_view>

namespace engine {

class World;

class AppInfo : public WorldModule {
public:
  /// The refresh rate reported when there is no screen (headless runs).
  static constexpr int kHeadlessRefreshRate = 60;
  /// targetFrameRate() when the game has not asked for one: the platform's pace.
  static constexpr int kPlatformDefaultFrameRate = -1;

  AppInfo() = default;
  explicit AppInfo(World&) {}

  /// The version from the build, e.g. "0.1.0".
  static std::string_view version();
  /// True in Debug builds only.
  static bool isDevelopmentBuild();

  /// Hz; set by the window when it knows the screen's current mode.
  int refreshRate() const { return refreshRate_; }
  void setRefreshRate(int hz) { refreshRate_ = hz > 0 ? hz : kHeadlessRefreshRate; }

  /// Frames per second the main loop aims at; kPlatformDefaultFrameRate when unset.
  int targetFrameRate() const { return targetFrameRate_; }
  /// A value of 0 or below restores the platform default.
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : kPlatformDefaultFrameRate; }

private:
  int refreshRate_ = kHeadlessRefreshRate;
  int targetFrameRate_ = kPlatformDefaultFrameRate;
};

} // namespace engine
