#include "apps/velora/App.h"

#include "apps/velora/MainLoop.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "content/scenes/RunReport.h"
#include "content/stages/Stages.h"
#include "engine/Services.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "app/GameSystems.h"
#include "content/systems/SystemsTemplate.h"
#include "inventory/GameSettings.h"
#include "inventory/PlayerInventory.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextEncoding.h"
#include "engine/platform/Window.h"
#include "engine/render/Rendering.h"
#include "records/ChallengeLink.h"
#include "replay/KeptRuns.h"
#include "replay/RunArchive.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <ostream>

namespace app {
namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kDefaultScene = "menu";

/// Completes the WAV file of a run that writes its sound; the run's status otherwise.
int finishSoundFile(engine::World& world, const Options& o, int status, std::ostream& err) {
  if (o.audioWav.empty()) return status;
  auto* recorder = dynamic_cast<engine::NullAudioBackend*>(&world.module<engine::Audio>().backend());
  std::string why;
  if (!recorder || !recorder->finishWav(why)) {
    err << "velora: --audio-wav: " << (recorder ? why : "the sound was not recorded") << "\n";
    return status ? status : 1;
  }
  float peak = recorder->peak();
  char figures[96];
  std::snprintf(figures, sizeof figures, "%.2f s of sound, loudest sample %.1f dBFS",
                static_cast<double>(recorder->framesMixed()) / recorder->sampleRate(),
                peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : -999.0);
  engine::log::info("velora: wrote " + std::string(figures) + " to " + o.audioWav +
                    (peak > 1.0f ? " (louder samples were clipped)" : ""));
  return status;
}
/// However the game ends, what the player has is written down: the settings
/// (an open settings screen included) and the record.
void saveOnQuit(engine::World& world) {
  if (auto* settings = velora::GameSettings::Instance(world)) settings->SaveSettings();
  if (auto* inventory = velora::PlayerInventory::Instance(world)) inventory->Save();
}
} // namespace

int run(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.help) {
    out << usage();
    return 0;
  }
  if (o.verbose) engine::log::setEchoLevel(engine::LogLevel::debug);
  engine::World world;
  content::registerScenes(world.sceneRegistry());

  if (o.listScenes) {
    for (const auto& e : world.sceneRegistry().entries()) out << e.name << "\n";
    return 0;
  }
  if (o.seed) world.random().setSeed(*o.seed);
  auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
  launch.output = &out;
  launch.seed = o.seed;
  launch.drive = o.drive;

  // A stage by its apiName; the autopilot plays the forest unless told otherwise.
  const std::vector<std::string> stages = content::stageApiNames();
  auto findStage = [&stages](std::string_view name) -> const std::string* {
    for (const std::string& s : stages)
      if (engine::equalsIgnoreCase(s, name)) return &s;
    return nullptr;
  };
  // A replay, a challenge or the daily names its own stage and seed.
  const int runSources = int(!o.replay.empty()) + int(!o.challenge.empty()) + int(o.daily);
  if (runSources > 1) {
    err << "velora: --replay, --challenge and --daily each choose the run; give one of them\n";
    return 2;
  }
  if (runSources == 1 && (!o.scene.empty() || !o.stage.empty() || o.seed)) {
    err << "velora: --replay, --challenge and --daily choose the stage and seed themselves; "
           "leave out --scene, --stage and --seed\n";
    return 2;
  }
  if (!o.replay.empty() && (o.autopilot || o.drive)) {
    err << "velora: a replay drives itself; leave out --autopilot, --novice and --drive\n";
    return 2;
  }
  std::optional<velora::RunRequest> request;
  if (!o.replay.empty()) {
    std::string problem;
    // The player's own file: refused when it cannot be played, never moved or changed.
    velora::KeptRuns::Lookup found = velora::KeptRuns::ReadFile(o.replay, /*mayMoveAside*/ false, problem);
    if (!found.run) {
      err << "velora: --replay: " << (problem.empty() ? o.replay + " cannot be read" : problem) << "\n";
      return 1;
    }
    if (!found.run->result) {
      err << "velora: --replay: " << o.replay << " holds a run that never ended; it cannot be played\n";
      return 1;
    }
    if (!findStage(found.run->stage)) {
      err << "velora: --replay: this game has no stage '" << found.run->stage << "'\n";
      return 1;
    }
    request.emplace();
    request->stage = *findStage(found.run->stage);
    request->seed = found.run->seed;
    request->replay = std::make_shared<const velora::RunRecording>(std::move(*found.run));
  } else if (!o.challenge.empty()) {
    std::string why;
    const std::optional<velora::Challenge> challenge = velora::ChallengeLink::Parse(o.challenge, why);
    if (!challenge) {
      err << "velora: --challenge: not a challenge link: " << why << "\n";
      return 2;
    }
    if (!findStage(challenge->stage)) {
      err << "velora: --challenge: this game has no stage '" << challenge->stage << "'\n";
      return 2;
    }
    request.emplace();
    request->stage = *findStage(challenge->stage);
    request->seed = challenge->seed;
    request->targetScore = challenge->score;
  }
  std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
  if (request) {
    scene = request->stage;
  } else if (!o.stage.empty() || (o.autopilot && o.scene.empty() && !o.daily)) {
    const std::string wanted = o.stage.empty() ? "forest" : o.stage;
    const std::string* stage = findStage(wanted);
    if (!stage) {
      err << "velora: no stage named '" << engine::printable(wanted) << "'; the stages:";
      for (const std::string& s : stages) err << " " << s;
      err << "\n";
      return 2;
    }
    scene = *stage;
  }
  bool isStage = findStage(scene) != nullptr;
  if (o.drive && (isStage || o.daily)) {
    err << "velora: --drive scripts the drive, test-track and car-drift scenes; the stage '" << scene
        << "' is driven by the player or --autopilot\n";
    return 2;
  }
  if (o.autopilot && !isStage && !o.daily) {
    err << "velora: --autopilot plays a stage, and '" << engine::printable(scene) << "' is not one (see --stage)\n";
    return 2;
  }
  if (o.autopilot) launch.autopilot = o.novice ? content::AutopilotSkill::novice() : content::AutopilotSkill::skilled();
  if (const auto* entry = world.sceneRegistry().find(scene)) {
    scene = entry->name;
  } else {
    // Names from the command line are echoed with their control characters escaped.
    err << "velora: no scene named '" << engine::printable(scene) << "'; --list-scenes shows them\n";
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
  engine::addEngineServices(world, {dataFolder});
  // Started before the first scene, which may ask them for the player's car. A
  // seeded run seeds the shared random source too, so it looks and sounds the same.
  content::SystemsConfig systems;
  if (o.seed) systems.randomSeed = static_cast<int>(static_cast<std::uint32_t>(*o.seed));
  content::installGameSystems(world, systems).CreateSystems();
  if (o.daily) {
    request.emplace();
    if (velora::RunArchive* archive = velora::RunArchive::Instance(world)) {
      const velora::DailyChallenge today = archive->TodaysChallenge();
      if (const std::string* stage = findStage(today.stage)) {
        request->stage = *stage;
        request->seed = today.seed;
        request->dailyDay = today.day;
      }
    }
    if (request->stage.empty()) {
      err << "velora: --daily: there is no challenge today\n";
      return 1;
    }
    scene = request->stage;
    isStage = true;
  }
  if (request) {
    if (velora::RunArchive* archive = velora::RunArchive::Instance(world)) {
      // A challenge is played on the player's own stages, or as today's challenge.
      std::string why;
      if (!o.challenge.empty() && !archive->MayPlay(request->stage, *request->seed, why)) {
        err << "velora: --challenge: " << why << "\n";
        return 2;
      }
      if (!o.challenge.empty()) {
        const velora::DailyChallenge today = archive->TodaysChallenge();
        if (today.stage == request->stage && today.seed == *request->seed) request->dailyDay = today.day;
      }
      archive->SetRequest(*request);
    }
  }
  launch.replayQuits = request && request->replay;

  bool headless = o.headless;
  std::unique_ptr<engine::Window> window;
  if (!headless) {
    std::string why;
    window = openGameWindow(world, o, why);
    if (!window && !o.screenshot.empty()) {
      err << "velora: no screenshot without a window: " << why << "\n";
      return 1;
    }
    if (!window) {
      err << "velora: " << why << "; running headless\n";
      headless = true;
    }
  }
  // However the run ends from here, the GPU objects and the window's input go
  // while the window and its context are still there.
  struct ReleaseBeforeWindow {
    engine::World& world;
    const std::unique_ptr<engine::Window>& window;
    ~ReleaseBeforeWindow() {
      if (!window) return;
      world.module<engine::Rendering>().setBackend(nullptr);
      world.setInputBackend(nullptr);
    }
  } releaseBeforeWindow{world, window};
  // Sound: the device in a window, silence headless, or the mix into a WAV file when asked.
  std::unique_ptr<engine::AudioBackend> sound;
  if (!o.audioWav.empty()) {
    auto recorder = std::make_unique<engine::NullAudioBackend>();
    std::string why;
    if (!recorder->recordToWav(o.audioWav, why)) {
      err << "velora: --audio-wav: " << why << "\n";
      return 1;
    }
    sound = std::move(recorder);
  } else if (!headless) {
    // Opened beside the first frame, not before it: the game is silent for a moment.
    world.module<engine::Audio>().setBackendWhenReady(std::async(std::launch::async, [] { return engine::openSoundDevice(); }));
  }
  if (sound) world.module<engine::Audio>().setBackend(std::move(sound));
  // Headless input is scripted: nothing comes in unless a script or the autopilot lays it down.
  if (headless) world.setInputBackend(std::make_unique<engine::ScriptedInput>());
  // A scripted run of a stage ends with its crash (the autopilot asks to stop) or its time.
  launch.quitWhenRunEnds = headless;
  if (o.safeArea) {
    const auto& a = *o.safeArea;
    world.module<engine::Screen>().setSafeArea({a[0], a[1], a[2], a[3]});
  }
  world.loadScene(scene);
  // A stage run printed as one JSON line: the summary, once the stage is left.
  // A record that could not be stored fails the run: its coin total was never kept.
  auto report = [&](int status) {
    if (!isStage || !(headless || o.autopilot)) return status;
    if (content::leaveStageAndReport(world, out) != content::RunReportResult::saveFailed) return status;
    err << "velora: the run's coins and high score could not be saved\n";
    return status ? status : 1;
  };

  // Both are bounded by the parser, so the product fits; any --seconds runs a frame.
  long maxFrames = -1;
  if (o.frames) maxFrames = *o.frames;
  if (o.seconds) {
    long f = std::max(1L, static_cast<long>(std::ceil(*o.seconds / kFrameTime - 1e-6)));
    maxFrames = maxFrames < 0 ? f : std::min(maxFrames, f);
  }
  if (!headless) {
    const int status = report(runWindowed(world, *window, o, out, err));
    saveOnQuit(world);
    return finishSoundFile(world, o, status, err);
  }
  // A headless run must end by itself: a replay when it has played (it asks to quit then).
  if (maxFrames < 0) maxFrames = request && request->replay ? long(request->replay->Frames()) + 2 : 600;

  for (long frame = 0; frame < maxFrames && !world.quitRequested(); ++frame) world.frame(kFrameTime);
  const long framesRun = world.time().frameCount(); // not the frame that leaves a stage
  const int status = report(0);
  saveOnQuit(world);
  world.quitting.invoke();
  engine::log::info("velora: ran " + std::to_string(framesRun) + " frames of scene '" + scene + "' headless");
  return finishSoundFile(world, o, status, err);
}

int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParseResult r = parseCommandLine(args);
  if (!r.error.empty()) {
    err << "velora: " << engine::printable(r.error) << "\n\n" << usage();
    return 2;
  }
  const int status = run(r.options, out, err);
  // A script reading the output must learn that it did not get all of it (a full disk, a closed pipe).
  errno = 0;
  if (!out.flush()) {
    const int why = errno;
    err << "velora: could not write to standard output" << (why ? std::string(": ") + std::strerror(why) : "")
        << "\n";
    return status ? status : 1;
  }
  return status;
}

} // namespace app
