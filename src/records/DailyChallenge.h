#pragma once
// The challenge of the day: one stage and one road seed for each calendar day
// (UTC), worked out from the date alone, so every player meets the same road.
#include <cstdint>
#include <string>
#include <vector>

namespace velora {

struct DailyChallenge {
  /// Days since 1970-01-01, UTC.
  int day = 0;
  std::string stage;
  std::uint32_t seed = 0;

  /// The day's stage among `stages` (in the game's own order; empty gives an
  /// empty stage) and its seed.
  static DailyChallenge ForDay(int day, const std::vector<std::string>& stages);
  /// The UTC day of a moment given in seconds since 1970-01-01.
  static int DayOf(std::int64_t unixSeconds);
  /// "YYYY-MM-DD".
  static std::string DateText(int day);
  /// The day of "YYYY-MM-DD"; false when the text is no such date.
  static bool ParseDate(std::string_view text, int& day);
};

} // namespace velora
