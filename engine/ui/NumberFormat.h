#pragma once
// Numbers as the player reads them, in their locale: whole numbers plain,
// "N0" with group separators, "N1" (any "Nk") with separators and k decimals.
// The locale is passed in, never read from the C++ global locale; texts that
// are stored use the invariant form instead (a point, shortest round trip).
#include <string>
#include <string_view>

namespace engine::ui {

struct NumberLocale {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  /// Digits per group (0: none).
  int groupSize = 3;

  /// The invariant form: a point, commas between groups of three.
  static NumberLocale invariant() { return {}; }
  /// From a POSIX locale name such as "de_DE.UTF-8" or "fr_FR"; unknown languages read as invariant.
  static NumberLocale fromName(std::string_view name);
  /// The player's locale: LC_ALL, then LC_NUMERIC, then LANG.
  static NumberLocale fromEnvironment();
};

/// format: "" or "D" (whole number, no separators), "Nk" (k decimals,
/// separators), "Fk" (k decimals, no separators). Halves round away from zero;
/// an unknown format logs a warning and formats as "" does.
std::string formatNumber(double value, std::string_view format, const NumberLocale& locale);
/// A whole number, no separators.
std::string formatNumber(long long value);

} // namespace engine::ui
