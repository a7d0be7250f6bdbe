#pragma once
// Facts about the built program. The screen's refresh rate and the frame rate
// the game asks for belong to the Screen service.
#include <string_view>

namespace engine {

class AppInfo {
public:
  AppInfo() = delete;
  /// The version from the build, e.g. "0.1.0".
  static std::string_view version();
  /// True in Debug builds only.
  static bool isDevelopmentBuild();
};

} // namespace engine
