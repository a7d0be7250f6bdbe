#include "apps/velora/App.h"

#include "apps/velora/MainLoop.h"
#include "content/Content.h"
#include "content/systems/SystemsTemplate.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Window.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace app {
namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kDefaultScene = "drive";
} // namespace

int run(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.help) {
    out << usage();
    return 0;
  }
  engine::World world;
  content::registerScenes(world.sceneRegistry());

  if (o.listScenes) {
    for (const auto& e : world.sceneRegistry().entries()) out << e.name << "\n";
    return 0;
  }
  if (o.seed) world.random().setSeed(*o.seed);
  auto& launch = world.module<engine::LaunchOptions>();
  launch.setOutput(out);
  if (o.seed) launch.set("seed", std::to_string(*o.seed));
  if (!o.drive.empty()) launch.set("drive", o.drive);

  std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
  if (const auto* entry = world.sceneRegistry().find(scene)) {
    scene = entry->name;
  } else {
    err << "velora: no scene named '" << scene << "'; --list-scenes shows them\n";
    return 2;
  }
  // Saves live in the data folder. A folder named on the command line must work;
  // when the default one cannot be made the game still runs, keeping nothing.
  std::string folderError;
  std::filesystem::path dataFolder = engine::DataFolder::resolve(o.dataDir, folderError);
  if (!dataFolder.empty() && !engine::DataFolder::create(dataFolder, folderError)) dataFolder.clear();
  if (dataFolder.empty()) {
    if (!o.dataDir.empty()) {
      err << "velora: " << folderError << "\n";
      return 2;
    }
    engine::log::error("velora: " + folderError + "; nothing will be saved this run");
  }
  world.addModule(std::make_unique<engine::DataFolder>(dataFolder));
  world.addModule(std::make_unique<engine::Preferences>(dataFolder));
  world.addModule(std::make_unique<engine::DeviceId>(dataFolder));
  world.module<engine::AppInfo>();
  content::installGameSystems(world);

  bool headless = o.headless;
  std::unique_ptr<engine::Window> window;
  if (!headless) {
    std::string why;
    window = openGameWindow(world, o, why);
    if (!window) {
      err << "velora: " << why << "; running headless\n";
      headless = true;
    }
  }
  if (headless && !o.screenshot.empty())
    err << "velora: a screenshot needs a window; running headless, so no screenshot is written\n";
  world.loadScene(scene);

  long maxFrames = -1;
  if (o.frames) maxFrames = *o.frames;
  if (o.seconds) {
    long f = static_cast<long>(std::ceil(*o.seconds / kFrameTime - 1e-6));
    maxFrames = maxFrames < 0 ? f : std::min(maxFrames, f);
  }
  if (!headless) return runWindowed(world, *window, o, err);
  if (maxFrames < 0) maxFrames = 600; // a headless run must end by itself

  for (long frame = 0; frame < maxFrames && !world.quitRequested(); ++frame) world.frame(kFrameTime);
  world.quitting.invoke();
  engine::log::info("velora: ran " + std::to_string(world.time().frameCount()) + " frames of scene '" + scene +
                    "' headless");
  return 0;
}

int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParseResult r = parseCommandLine(args);
  if (!r.error.empty()) {
    err << "velora: " << r.error << "\n\n" << usage();
    return 2;
  }
  return run(r.options, out, err);
}

} // namespace app
