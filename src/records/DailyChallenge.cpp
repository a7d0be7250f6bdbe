/*
 * Derives a day's challenge by hashing its day number, and converts between day numbers, Unix
 * seconds and date text. The calendar arithmetic counts years from March, so a leap day falls at
 * the end of its year; ParseDate relies on DateText to confirm what it worked out.
 */
#include "records/DailyChallenge.h"

#include <charconv>
#include <cstdio>

namespace velora {

namespace {

std::uint64_t Mix(std::uint64_t x) {
  // splitmix64's finaliser: every bit of the day moves every bit of the result.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Civil dates from days and back (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Moves the origin to 0000-03-01. Day 0 becomes 719468: era 4, year 369 of the era, day 306 of
  // the March-based year, which comes out as 1970-01-01.
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February belong to the March-based year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

DailyChallenge DailyChallenge::ForDay(int day, const std::vector<std::string>& stages) {
  DailyChallenge c;
  c.day = day;
  const std::uint64_t h = Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) ^ 0x56454C4F52414441ull);
  if (!stages.empty()) c.stage = stages[static_cast<std::size_t>(h % stages.size())];
  // The seed comes from the hash alone, so changing the stage list can change the day's stage but
  // not its seed.
  c.seed = static_cast<std::uint32_t>(h >> 32);
  return c;
}

int DailyChallenge::DayOf(std::int64_t s) {
  // Rounds down before 1970 too: second -1 gives -86400 / 86400, day -1.
  const std::int64_t day = (s >= 0 ? s : s - 86399) / 86400;
  return static_cast<int>(day);
}

std::string DailyChallenge::DateText(int day) {
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(day, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  return text;
}

bool DailyChallenge::ParseDate(std::string_view t, int& day) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  int y = 0;
  unsigned m = 0, d = 0;
  auto number = [&](std::size_t at, std::size_t n, auto& out) {
    auto [p, ec] = std::from_chars(t.data() + at, t.data() + at + n, out);
    return ec == std::errc() && p == t.data() + at + n;
  };
  if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31) return false;
  const std::int64_t days = DaysFromCivil(y, m, d);
  // "2023-02-31" comes back as "2023-03-03" and is refused, with `day` left untouched.
  if (DateText(static_cast<int>(days)) != t) return false; // 31 February and the like
  day = static_cast<int>(days);
  return true;
}

} // namespace velora
