#pragma once
// Runs the real program under the (virtual) display with Mesa's software
// renderer and reads back the screenshot it writes.
#include <string>
#include <vector>

namespace testing_support {

struct Screenshot {
  bool taken = false;
  /// Set when there is no usable display: the caller skips.
  std::string skipReason;
  int status = 0;
  std::string log; // the program's standard error
  int width = 0, height = 0;
  std::vector<unsigned char> rgba; // top row first

  /// Bytes R, G, B of a pixel, (0, 0) the top-left corner.
  const unsigned char* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// `velora --scene NAME --frames N --width W --height H --screenshot ...` in a fresh
/// data folder; `environment` is prepended to the command (e.g. "LC_ALL=de_DE.UTF-8").
Screenshot takeScreenshot(const std::string& binary, const std::string& scene, int frames, int width, int height,
                          const std::string& environment = "");

} // namespace testing_support
