#include "replay/RunArchive.h"

#include "app/MySceneManager.h"
#include "app/ResourceManager.h"
#include "game/StageConfig.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"

#include <chrono>

namespace velora {

RunArchive::RunArchive() = default;
RunArchive::~RunArchive() = default;

void RunArchive::AwakeSystem() {
  if (const auto* data = world().findModule<engine::DataFolder>(); data && !data->path().empty())
    _kept.emplace(data->file(folderName), data->writable(), maxKeptRuns);
  // A request is for the run it was made for and its retries; the menu ends it.
  if (MySceneManager* scenes = MySceneManager::Instance(world()))
    _sceneChanges = scenes->onSceneChangeOldNew.connect([this](const std::string&, const std::string& next) {
      if (engine::toLower(next) == "menu") _request.reset();
    });
}

const RunRequest* RunArchive::RequestFor(std::string_view stage) const {
  return _request && engine::equalsIgnoreCase(_request->stage, stage) ? &*_request : nullptr;
}

std::int64_t RunArchive::Now() const {
  if (fixedNow) return *fixedNow;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

DailyChallenge RunArchive::TodaysChallenge() {
  std::vector<std::string> stages;
  if (ResourceManager* resources = ResourceManager::Instance(world()))
    for (const StageConfig* s : resources->Get<StageConfig>(StageConfig::kFolder))
      if (s && s->autoCreateButton) stages.push_back(s->apiName);
  return DailyChallenge::ForDay(Today(), stages);
}

KeptRuns::Lookup RunArchive::KeptBest(std::string_view stage, std::uint32_t seed) {
  return _kept ? _kept->Best(stage, seed) : KeptRuns::Lookup{};
}

void RunArchive::RunEnded(RunRecording recording) {
  recording.recordedAt = Now();
  if (_kept) _kept->Keep(recording, Today());
  _lastRun = std::make_shared<const RunRecording>(std::move(recording));
  onRunEnded.invoke();
}

} // namespace velora
