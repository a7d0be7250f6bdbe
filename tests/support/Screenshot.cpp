/*
 * Runs the given binary through the shell in a throwaway folder, then decodes the PNG it leaves
 * there. The result fills up step by step, so an early return still carries the status and log
 * gathered so far. Only a decoded image sets taken; skipReason marks a missing display, not a
 * failed run.
 */
#include "support/Screenshot.h"

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace testing_support {

Screenshot takeScreenshot(const std::string& binary, const std::string& scene, int frames, int width, int height,
                          const std::string& environment) {
  Screenshot shot;
  if (!std::getenv("DISPLAY")) {
    shot.skipReason = "no display (DISPLAY unset); scripts/test runs this under xvfb-run";
    return shot;
  }
  // Deleted on every return, so log and pixels must be copied into shot first.
  TempFolder dir;
  auto png = dir / "shot.png";
  auto log = dir / "stderr.txt";
  // environment stays unquoted so the shell can split several assignments; an inherited
  // SDL_VIDEODRIVER is dropped because it could select a windowless driver.
  std::string cmd = "env -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 " + environment + " '" + binary + "' --scene " +
                    scene + " --frames " + std::to_string(frames) + " --width " + std::to_string(width) +
                    " --height " + std::to_string(height) + " --data-dir '" + dir.path().string() +
                    "' --screenshot '" + png.string() + "' >/dev/null 2>'" + log.string() + "'";
  // Raw wait status: on Linux, exit code 1 reads as 256.
  shot.status = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream s;
  s << in.rdbuf();
  shot.log = s.str();
  if (!std::filesystem::exists(png)) {
    if (shot.log.find("without a window") != std::string::npos) shot.skipReason = "velora found no usable display: " + shot.log;
    return shot;
  }
  // Kept for a person to look at when VELORA_SCREENSHOT_DIR names a folder.
  if (const char* keep = std::getenv("VELORA_SCREENSHOT_DIR")) {
    // Collects errors without throwing, so a failed copy doesn't fail the test.
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    std::filesystem::copy_file(png, std::filesystem::path(keep) / (scene + "-" + std::to_string(width) + "x" +
                                                                    std::to_string(height) + "-" +
                                                                    std::to_string(frames) + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  int n = 0;
  // The 4 forces RGBA whatever the file holds, so 640x480 gives 1228800 bytes.
  unsigned char* px = stbi_load(png.c_str(), &shot.width, &shot.height, &n, 4);
  if (!px) return shot;
  shot.rgba.assign(px, px + static_cast<std::size_t>(shot.width) * shot.height * 4);
  stbi_image_free(px);
  shot.taken = true;
  return shot;
}

} // namespace testing_support
