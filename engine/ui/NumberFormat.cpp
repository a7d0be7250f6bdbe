/*
 * Turns numbers into text with separators chosen by locale name. fromEnvironment() picks a name
 * and fromName() maps it to a NumberLocale, which the caller hands to formatNumber(). That reads
 * the format, has roundedDigits() produce a plain digit string, then cuts it into whole part and
 * fraction and adds sign and separators. Rounding comes before the sign and the grouping, since it
 * can add a digit or leave nothing but zeros.
 */
#include "engine/ui/NumberFormat.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::ui {
namespace {

// Separators are strings, not single characters, because a no-break space takes several bytes in
// UTF-8.
struct LanguageSeparators {
  const char* language;
  const char* decimal;
  const char* group;
};

// Separators by language (and a few country exceptions below); no-break spaces as the
// C library's locales give them.
constexpr LanguageSeparators kLanguages[] = {
    {"en", ".", ","},          {"ja", ".", ","},          {"zh", ".", ","},          {"ko", ".", ","},
    {"th", ".", ","},          {"he", ".", ","},          {"hi", ".", ","},          {"ms", ".", ","},
    {"de", ",", "."},          {"es", ",", "."},          {"it", ",", "."},          {"nl", ",", "."},
    {"pt", ",", "."},          {"id", ",", "."},          {"tr", ",", "."},          {"da", ",", "."},
    {"el", ",", "."},          {"ro", ",", "."},          {"hr", ",", "."},          {"sl", ",", "."},
    {"sr", ",", "."},          {"vi", ",", "."},          {"fr", ",", "\u202F"},     {"ru", ",", "\u00A0"},
    {"uk", ",", "\u00A0"},     {"pl", ",", "\u00A0"},     {"cs", ",", "\u00A0"},     {"sk", ",", "\u00A0"},
    {"sv", ",", "\u00A0"},     {"nb", ",", "\u00A0"},     {"no", ",", "\u00A0"},     {"fi", ",", "\u00A0"},
    {"hu", ",", "\u00A0"},     {"bg", ",", "\u00A0"},     {"et", ",", "\u00A0"},     {"lt", ",", "\u00A0"},
    {"lv", ",", "\u00A0"},
};

/// Decimal digits of |value| rounded to `decimals` places, halves away from zero.
std::string roundedDigits(double magnitude, int decimals) {
  // Print more digits than asked (the C library prints the exact binary value),
  // then round the decimal text, so 2.5 gives 3 and 0.125 gives 0.13.
  char buf[512];
  // The buffer holds the longest case: 309 whole digits for the largest double, the point, the 99
  // decimals formatNumber() allows at most and these 20 make 429 characters.
  int extra = 20;
  std::snprintf(buf, sizeof buf, "%.*f", decimals + extra, magnitude);
  std::string s = buf;
  std::size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  std::string frac = point == std::string::npos ? std::string() : s.substr(point + 1);
  bool up = frac.size() > static_cast<std::size_t>(decimals) && frac[static_cast<std::size_t>(decimals)] >= '5';
  std::string digits = whole + frac.substr(0, static_cast<std::size_t>(decimals));
  if (up) {
    // Carries leftwards through nines, across the place of the point: 9.96 to one decimal starts
    // as 99, becomes 00, then gains a leading 1. The 100 returned reads as 10.0.
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
      } else {
        ++digits[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  return digits; // the last `decimals` characters are the fraction
}

} // namespace

// Splits a name such as de_DE.UTF-8 into language de and country DE. The language is lowercased
// but the country is compared as written. An unknown language keeps the defaults.
NumberLocale NumberLocale::fromName(std::string_view name) {
  NumberLocale l;
  if (name.empty() || name == "C" || name == "POSIX") return l;
  std::string lang(name.substr(0, name.find_first_of("_.@-")));
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string country;
  if (std::size_t u = name.find_first_of("_-"); u != std::string_view::npos)
    country = std::string(name.substr(u + 1, name.substr(u + 1).find_first_of(".@")));
  for (const auto& e : kLanguages)
    if (lang == e.language) {
      l.decimalSeparator = e.decimal;
      l.groupSeparator = e.group;
    }
  // Country exceptions come after the table so that they override it. For pt_PT only the group
  // separator changes and the decimal comma stays.
  if ((lang == "de" || lang == "it" || lang == "fr") && country == "CH") {
    l.decimalSeparator = ".";
    l.groupSeparator = "\u2019";
  }
  if (lang == "pt" && country == "PT") l.groupSeparator = "\u00A0";
  if (lang == "es" && (country == "MX" || country == "US")) {
    l.decimalSeparator = ".";
    l.groupSeparator = ",";
  }
  return l;
}

NumberLocale NumberLocale::fromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with text decides, even if its language is
    // unknown.
    if (v && *v) return fromName(v);
  }
  return invariant();
}

std::string formatNumber(long long value) { return std::to_string(value); }

std::string formatNumber(double value, std::string_view format, const NumberLocale& locale) {
  char kind = 'D';
  int decimals = 0;
  if (!format.empty()) {
    // The letter may be in either case. N or F without digits means two decimals, and D accepts no
    // decimals other than zero.
    kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    std::string rest(format.substr(1));
    bool digitsOnly = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!rest.empty() && digitsOnly && rest.size() <= 2) decimals = std::atoi(rest.c_str());
    if ((kind != 'D' && kind != 'N' && kind != 'F') || (!rest.empty() && !digitsOnly) || rest.size() > 2 ||
        (kind == 'D' && decimals > 0)) {
      log::warning("ui: unknown number format '" + std::string(format) + "'; showing a whole number");
      kind = 'D';
      decimals = 0;
    }
    if (kind == 'N' && rest.empty()) decimals = 2;
    if (kind == 'F' && rest.empty()) decimals = 2;
  }
  // Infinities and NaN have no digits to round or group, so they leave before roundedDigits().
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "\u221E" : "-\u221E");

  std::string digits = roundedDigits(std::abs(value), decimals);
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  std::string frac = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  if (whole.empty()) whole = "0";
  // Tested on the rounded digits, so -0.4 shown as a whole number gives 0 and not -0.
  bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });

  std::string out;
  if (value < 0 && !zero) out += '-';
  if (kind == 'N' && locale.groupSize > 0) {
    auto g = static_cast<std::size_t>(locale.groupSize);
    std::size_t first = whole.size() % g;
    // A full first group avoids a leading separator: 123456 starts with 123, while 1234567 starts
    // with 1 and gives 1,234,567.
    if (first == 0) first = g;
    out += whole.substr(0, first);
    for (std::size_t i = first; i < whole.size(); i += g) {
      out += locale.groupSeparator;
      out += whole.substr(i, g);
    }
  } else {
    out += whole;
  }
  if (decimals > 0) {
    out += locale.decimalSeparator;
    out += frac;
  }
  return out;
}

} // namespace engine::ui
