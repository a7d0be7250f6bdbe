#pragma once
// The game system that keeps runs: the best of each stage and seed on the disk
// (KeptRuns, in the data folder's "runs"), the last run in memory for "Watch
// replay", and what the next stage run is to be when something other than the
// stage list starts it: the daily challenge, a challenge link, a replay. Also
// says which stage and seed are today's challenge.
#include "app/GameSystem.h"
#include "records/ChallengeLink.h"
#include "records/DailyChallenge.h"
#include "records/RunRecording.h"
#include "replay/KeptRuns.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

struct RunArchiveSettings {
  /// Runs kept besides the last week's daily bests.
  int maxKeptRuns = 40;
  /// The folder in the data folder.
  std::string folderName = "runs";
  /// s since 1970-01-01 (UTC) to take as now (tests, pictures); unset: the clock.
  std::optional<std::int64_t> fixedNow;
};

/// What the next run of a stage is to be.
struct RunRequest {
  /// The stage's apiName.
  std::string stage;
  /// The road's seed; unset: a new one.
  std::optional<std::uint32_t> seed;
  /// Days since 1970-01-01 of the daily challenge this is; -1 for none.
  int dailyDay = -1;
  /// A challenger's score to beat.
  std::optional<int> targetScore;
  /// Watch this run instead of playing.
  std::shared_ptr<const RunRecording> replay;
};

class RunArchive : public engine::WithSettings<GameSystem<RunArchive>, RunArchiveSettings> {
public:
  RunArchive();
  ~RunArchive() override;

  // The next run. A request holds for its stage, retries included, until the menu opens.
  void SetRequest(RunRequest request) { _request = std::move(request); }
  /// The request for this stage (ignoring case), or null.
  const RunRequest* RequestFor(std::string_view stage) const;
  void ClearRequest() { _request.reset(); }

  /// s since 1970-01-01, UTC.
  std::int64_t Now() const;
  int Today() const { return DailyChallenge::DayOf(Now()); }
  /// Today's stage (among those the stage list shows) and seed.
  DailyChallenge TodaysChallenge();

  /// Whether the player may play this stage and seed: a stage they own, with any
  /// seed, or today's challenge, whatever the stage. `why` says what stands in the way.
  bool MayPlay(std::string_view stage, std::uint32_t seed, std::string& why);
  // Start a run through the scene manager, as the menu and the game-over screen do.
  /// Today's challenge; false when there is none.
  bool PlayDaily();
  /// A challenge's stage and seed, with its score to beat; false (with `why`) when it may not be played.
  bool PlayChallenge(const Challenge& challenge, std::string& why);
  /// Watches a finished run again; false without one.
  bool WatchReplay(std::shared_ptr<const RunRecording> run);
  /// "Watch replay" on the game-over screen: leaves the stage run being played
  /// (its summary is applied as on any leaving) and watches it, once its recording
  /// is complete. Without a run being played, the last run. False when there is none.
  bool WatchThisRun();

  /// The kept best of a stage and seed (a damaged file is moved aside, a newer one left).
  KeptRuns::Lookup KeptBest(std::string_view stage, std::uint32_t seed);
  /// A finished run: the last run from now on, and kept when it is the best of its stage and seed.
  void RunEnded(RunRecording recording);
  /// The last finished run of this start, or null.
  const std::shared_ptr<const RunRecording>& LastRun() const { return _lastRun; }
  /// Raised when a run has ended (after it was kept or not).
  engine::Event<> onRunEnded;

  /// The store, once the system has started (null without a data folder).
  KeptRuns* Store() { return _kept ? &*_kept : nullptr; }

protected:
  void AwakeSystem() override;

private:
  std::optional<KeptRuns> _kept;
  std::optional<RunRequest> _request;
  std::shared_ptr<const RunRecording> _lastRun;
  bool _watchWhenEnded = false; // the run that ends next is watched at once
  engine::Connection _sceneChanges;
};

} // namespace velora
