/*
 * Converts numbers to text and back without consulting the locale. Both parsers trim the text
 * first, then require from_chars to consume all that is left, and give nullopt instead of a
 * partial value.
 */
#include "Utils/InvariantNumber.h"

#include <charconv>
#include <cmath>

namespace velora {
namespace {

std::string_view trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // from_chars refuses a leading '+', so one is dropped here. "+-5" keeps its plus and fails
  // later.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

} // namespace

std::string FormatInvariant(float value) {
  // The shortest form of a float takes far fewer than 32 characters, so to_chars cannot run out of
  // room.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatInvariant(std::int32_t value) { return std::to_string(value); }

std::optional<float> ParseInvariantFloat(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return std::nullopt;
  std::string commaFixed;
  if (s.find('.') == std::string_view::npos) {
    std::size_t comma = s.find(',');
    if (comma != std::string_view::npos && s.find(',', comma + 1) == std::string_view::npos) {
      // "1,5" becomes "1.5". The copy is declared outside this block because s views it until
      // parsing ends.
      commaFixed.assign(s);
      commaFixed[comma] = '.';
      s = commaFixed;
    }
  }
  // from_chars would also read "inf" and "nan"; a stored setting is never either.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
  float v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int32_t> ParseInvariantInt(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return std::nullopt;
  std::int32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

} // namespace velora
