#pragma once
// The best run of each stage and seed, kept in the data folder as one ".run" file
// each ("forest-1234.run"), with the same care as the player record: a format with
// a version and a checksum, written atomically, a damaged file moved aside with one
// warning, and a file of a newer version left alone and never written over. At most
// maxKept runs stay, the oldest going first; the daily challenges' bests of the
// last week do not count against that and are never pushed out.
#include "records/RunRecording.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

class KeptRuns {
public:
  static constexpr const char* kExtension = ".run";
  /// Days a daily challenge's best stays whatever the bound.
  static constexpr int kDailyDaysKept = 7;

  struct Lookup {
    std::optional<RunRecording> run;
    /// A newer version's file is there: it is not played and nothing is kept over it.
    bool newer = false;
    /// A damaged file is there that could not be moved aside: nothing is kept over it either.
    bool blocked = false;
  };

  /// folder: where the runs live (made when the first is kept). writable: whether
  /// this copy of the game may write there (another copy may own the data folder).
  KeptRuns(std::filesystem::path folder, bool writable, int maxKept);

  const std::filesystem::path& Folder() const { return _folder; }
  static std::string FileName(std::string_view stage, std::uint32_t seed);

  /// The kept best of a stage and seed.
  Lookup Best(std::string_view stage, std::uint32_t seed) const;
  /// Keeps the run when it is the first of its stage and seed or scores more than
  /// the kept one, then holds the bound. True when it was written.
  bool Keep(const RunRecording& run, int today);
  /// Removes the oldest runs beyond the bound.
  void Prune(int today);

  /// Reads a recording file. A damaged one is moved aside with one warning when
  /// `mayMoveAside` (else left, with the reason in `problem`); a newer version's is
  /// left as it is. `problem` receives what kept it from playing.
  static Lookup ReadFile(const std::filesystem::path& path, bool mayMoveAside, std::string& problem);

private:
  bool FolderReady() const;

  std::filesystem::path _folder;
  bool _writable = false;
  int _maxKept = 0;
};

} // namespace velora
