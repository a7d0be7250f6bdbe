/*
 * Decides what the next stage run will be and takes in each run that ends. The Play and Watch
 * methods store a request and then change the scene; the request stays until it is replaced,
 * cleared or the menu opens. RunEnded passes a finished recording to the disk store and holds it
 * in memory as the last run. Without a data folder there is no store, but requests and the last
 * run still work.
 */
#include "replay/RunArchive.h"

#include "app/MySceneManager.h"
#include "app/ResourceManager.h"
#include "game/StageConfig.h"
#include "inventory/PlayerInventory.h"
#include "replay/RunRecorder.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"

#include <chrono>
#include <utility>

namespace velora {

RunArchive::RunArchive() = default;
RunArchive::~RunArchive() = default;

void RunArchive::AwakeSystem() {
  if (const auto* data = world().findModule<engine::DataFolder>(); data && !data->path().empty())
    _kept.emplace(data->file(folderName), data->writable(), maxKeptRuns);
  // A request is for the run it was made for and its retries; the menu ends it.
  if (MySceneManager* scenes = MySceneManager::Instance(world()))
    _sceneChanges = scenes->onSceneChangeOldNew.connect([this](const std::string&, const std::string& next) {
      if (engine::toLower(next) == "menu") {
        _request.reset();
        _watchWhenEnded = false;
      }
    });
}

// The pointer leads into _request itself, so it must not be held past the next SetRequest,
// ClearRequest or opening of the menu.
const RunRequest* RunArchive::RequestFor(std::string_view stage) const {
  return _request && engine::equalsIgnoreCase(_request->stage, stage) ? &*_request : nullptr;
}

std::int64_t RunArchive::Now() const {
  if (fixedNow) return *fixedNow;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Worked out anew on each call, so one made after the UTC day has turned asks for the new day.
DailyChallenge RunArchive::TodaysChallenge() {
  std::vector<std::string> stages;
  if (ResourceManager* resources = ResourceManager::Instance(world()))
    for (const StageConfig* s : resources->Get<StageConfig>(StageConfig::kFolder))
      if (s && s->autoCreateButton) stages.push_back(s->apiName);
  return DailyChallenge::ForDay(Today(), stages);
}

bool RunArchive::MayPlay(std::string_view stage, std::uint32_t seed, std::string& why) {
  const PlayerInventory* inventory = PlayerInventory::Instance(world());
  // Without an inventory no stage is barred. The seed matters only for a stage the player does not
  // own.
  if (!inventory || inventory->OwnsStage(stage)) return true;
  const DailyChallenge today = TodaysChallenge();
  if (engine::equalsIgnoreCase(today.stage, stage) && today.seed == seed) return true;
  why = "the stage '" + std::string(stage) + "' is not yours yet; only today's challenge may be played on it";
  return false;
}

namespace {
bool Start(engine::World& world, const std::string& stage) {
  MySceneManager* scenes = MySceneManager::Instance(world);
  if (!scenes) return false;
  scenes->ChangeScene(stage, true);
  return true;
}
} // namespace

bool RunArchive::PlayDaily() {
  const DailyChallenge today = TodaysChallenge();
  if (today.stage.empty()) return false;
  // The request is stored before the scene changes, so that it is there when the stage asks for
  // it.
  SetRequest({today.stage, today.seed, today.day, std::nullopt, nullptr});
  return Start(world(), today.stage);
}

bool RunArchive::PlayChallenge(const Challenge& challenge, std::string& why) {
  if (!MayPlay(challenge.stage, challenge.seed, why)) return false;
  const DailyChallenge today = TodaysChallenge();
  // A challenge with today's stage and seed carries the day as PlayDaily's request does; others
  // carry -1.
  const int day = today.stage == challenge.stage && today.seed == challenge.seed ? today.day : -1;
  SetRequest({challenge.stage, challenge.seed, day, challenge.score, nullptr});
  return Start(world(), challenge.stage);
}

bool RunArchive::WatchReplay(std::shared_ptr<const RunRecording> run) {
  if (!run || !run->result || run->Frames() == 0) return false;
  // Copied because run is moved into the request and the name is still needed afterwards. Within
  // the braces run->seed is read before the move, as braced initialisers are evaluated left to
  // right.
  const std::string stage = run->stage;
  SetRequest({stage, run->seed, -1, std::nullopt, std::move(run)});
  return Start(world(), stage);
}

bool RunArchive::WatchThisRun() {
  const RunRecorder* recorder = world().findObjectOfType<RunRecorder>();
  if (!recorder || recorder->Frames() == 0) return WatchReplay(_lastRun);
  // The recording ends as the stage is left, before the next scene is built.
  _watchWhenEnded = true;
  return Start(world(), recorder->stage);
}

KeptRuns::Lookup RunArchive::KeptBest(std::string_view stage, std::uint32_t seed) {
  return _kept ? _kept->Best(stage, seed) : KeptRuns::Lookup{};
}

// The order matters: the time is stamped first so that the file and the memory copy agree, and
// Keep reads the recording before it is moved into _lastRun.
void RunArchive::RunEnded(RunRecording recording) {
  recording.recordedAt = Now();
  if (_kept) _kept->Keep(recording, Today());
  _lastRun = std::make_shared<const RunRecording>(std::move(recording));
  // The exchange clears the flag as it reads it, so one request to watch affects one run. The new
  // request shares the recording with _lastRun.
  if (std::exchange(_watchWhenEnded, false)) SetRequest({_lastRun->stage, _lastRun->seed, -1, std::nullopt, _lastRun});
  // Raised last, so listeners already find the new last run and any replay request in place.
  onRunEnded.invoke();
}

} // namespace velora
