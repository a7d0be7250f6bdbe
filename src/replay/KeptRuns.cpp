/*
 * Stores one best run per stage and seed, reading and checking what is on the disk before anything
 * is written over it. Keep asks Best for the current holder, writes the new run if it wins, then
 * calls Prune to hold the bound. Best goes through ReadFile, whose Lookup tells apart a playable
 * run, a newer file, a blocked one and nothing usable. Callers pass in the current day, as no
 * clock is read here.
 */
#include "replay/KeptRuns.h"

#include "records/RecordingReader.h"
#include "records/RecordingWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace velora {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxFileBytes = RecordingWriter::kEnvelopeBytes + RecordingWriter::kMaxPayload;
/// Entries of the folder looked at, at most: a folder stuffed with files costs no more.
constexpr int kMaxEntries = 10000;
// Prune reads just this much of each file. It has to reach past the daily day, which the writer
// puts after both names of up to 32 characters.
constexpr std::size_t kHeaderBytes = 160;
} // namespace

// _writable reads _folder, not the moved-from parameter, and so relies on _folder being declared
// first. An empty folder turns writing off, and the bound is at least 1.
KeptRuns::KeptRuns(fs::path folder, bool writable, int maxKept)
    : _folder(std::move(folder)), _writable(writable && !_folder.empty()), _maxKept(std::max(1, maxKept)) {}

std::string KeptRuns::FileName(std::string_view stage, std::uint32_t seed) {
  return std::string(stage) + "-" + std::to_string(seed) + kExtension;
}

KeptRuns::Lookup KeptRuns::ReadFile(const fs::path& path, bool mayMoveAside, std::string& problem) {
  Lookup found;
  RunRecording run;
  bool newer = false;
  const engine::StoredFile stored = engine::readStoredFile(
      path, kMaxFileBytes,
      [&](std::string_view bytes, std::string& reason) {
        const RecordingReader::Result r = RecordingReader::Read(bytes, run);
        newer = r.outcome == RecordingReader::Outcome::newer;
        reason = r.problem;
        // A newer file passes the check too, so that it is not handled as a damaged one; the flag
        // sets it apart below, and its run is not handed on.
        return r.outcome != RecordingReader::Outcome::damaged;
      },
      mayMoveAside);
  if (stored.accepted) {
    if (newer) {
      found.newer = true;
      problem = path.filename().string() + " was recorded by a newer version of the game; it is left as it is";
    } else {
      found.run = std::move(run);
    }
    return found;
  }
  // A file moved aside leaves its name free, so the Lookup stays empty and a new run may take the
  // place. One that had to stay sets blocked, which makes Keep refuse.
  if (!stored.aside.empty()) {
    problem = path.filename().string() + " is damaged (" + stored.problem + ")";
    engine::log::warning("KeptRuns: " + problem + "; moved aside to " + stored.aside.filename().string());
  } else if (!stored.keptReason.empty() || !stored.problem.empty()) {
    found.blocked = !stored.keptReason.empty();
    problem = path.filename().string() + " cannot be played (" +
              (stored.problem.empty() ? stored.keptReason : stored.problem) + ")";
    if (mayMoveAside) engine::log::warning("KeptRuns: " + problem);
  }
  return found;
}

// The stage becomes part of a path, so its name is checked before the path is built. Though const,
// this can move a damaged file aside when the folder is writable.
KeptRuns::Lookup KeptRuns::Best(std::string_view stage, std::uint32_t seed) const {
  if (_folder.empty() || !IsRecordingName(stage)) return {};
  std::string problem;
  Lookup found = ReadFile(_folder / FileName(stage, seed), _writable, problem);
  if (found.newer) engine::log::warning("KeptRuns: " + problem);
  // Keep reads the result of the run returned here without testing it, so a run lacking one must
  // not get through. The empty Lookup sets neither newer nor blocked, so Keep may replace such a
  // file.
  if (found.run && (found.run->stage != stage || found.run->seed != seed || !found.run->result)) {
    // Renamed, or copied in from elsewhere: not this stage and seed's best.
    engine::log::warning("KeptRuns: " + FileName(stage, seed) + " holds another run; it is not used");
    return {};
  }
  return found;
}

bool KeptRuns::FolderReady() const {
  std::error_code ec;
  // Looks at the entry itself without following links, so a link to a folder is refused as not a
  // folder.
  const fs::file_status status = fs::symlink_status(_folder, ec);
  if (status.type() == fs::file_type::not_found) {
    fs::create_directories(_folder, ec);
    if (ec) {
      engine::log::warning("KeptRuns: cannot make " + _folder.string() + ": " + ec.message() + "; no run is kept");
      return false;
    }
    return true;
  }
  if (status.type() != fs::file_type::directory) {
    engine::log::warning("KeptRuns: " + _folder.string() + " is not a folder; no run is kept");
    return false;
  }
  return true;
}

bool KeptRuns::Keep(const RunRecording& run, int today) {
  if (!_writable || !run.result || !IsRecordingName(run.stage)) return false;
  const Lookup kept = Best(run.stage, run.seed);
  if (kept.newer || kept.blocked) return false; // the newer version's run, or the damaged one, stays
  // A tie leaves the older run: against a kept 500, another 500 is dropped and 501 is written.
  if (kept.run && kept.run->result->score >= run.result->score) return false;
  if (!FolderReady()) return false;
  std::string error;
  if (!engine::writeFileAtomically(_folder / FileName(run.stage, run.seed), RecordingWriter::Write(run), error)) {
    engine::log::warning("KeptRuns: the run could not be kept: " + error);
    return false;
  }
  Prune(today);
  return true;
}

// Gathers the runs that count against the bound, then deletes from the oldest end. Files with
// another extension, links, newer versions and recent daily bests are passed over and so are not
// deleted.
void KeptRuns::Prune(int today) {
  if (!_writable || _folder.empty()) return;
  struct Entry {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Entry> counted;
  std::error_code ec;
  int seen = 0;
  // The error-code form of increment is used because ++ may throw. It also resets ec, so a failed
  // query on one entry does not end the loop.
  for (auto it = fs::directory_iterator(_folder, ec); !ec && it != fs::directory_iterator() && seen < kMaxEntries;
       it.increment(ec), ++seen) {
    const fs::path& path = it->path();
    if (path.extension() != kExtension || it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    std::string head(kHeaderBytes, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, which is nothing if the file could not be opened. A file with
    // an unreadable header still counts against the bound.
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    RecordingReader::Header header;
    const bool readable = RecordingReader::PeekHeader(head, header);
    if (readable && header.version > RunRecording::kFormatVersion) continue; // a newer version's: never removed
    // With today at 100, a run of day 94 is 6 days old and exempt, while day 93 gives 7 and
    // counts.
    if (readable && header.dailyDay >= 0 && today - header.dailyDay < kDailyDaysKept) continue;
    const fs::file_time_type written = it->last_write_time(ec);
    if (ec) continue;
    counted.push_back({path, written});
  }
  if (static_cast<int>(counted.size()) <= _maxKept) return;
  // Age is the file's last write time, not the recordedAt inside it. With 43 counted and a bound
  // of 40, the first three go.
  std::sort(counted.begin(), counted.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  const std::size_t extra = counted.size() - static_cast<std::size_t>(_maxKept);
  // A failed removal is ignored; the file stays and is counted again at the next Prune.
  for (std::size_t i = 0; i < extra; ++i) fs::remove(counted[i].path, ec);
}

} // namespace velora
