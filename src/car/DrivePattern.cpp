/*
 * Turns drive pattern text into a list of timed control segments and looks up the controls for a
 * given time. Parse accepts a built-in name or splits the text at commas and hands each part to
 * parseSegment, which checks every field; the first bad part ends the parse with its reason in
 * error. At then walks the segments by duration, and past the end either holds the last one or
 * loops from repeatFrom.
 */
#include "car/DrivePattern.h"

#include <charconv>
#include <cmath>

namespace velora {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

/// Plain decimals only (no "0x", "inf" or leading '+'), whatever the locale.
bool parseNumber(std::string_view s, float& out) {
  s = trim(s);
  if (s.empty()) return false;
  double v = 0.0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // The whole field must be used up, so "1.5x" fails although from_chars reads 1.5 from it. out
  // stays untouched on failure.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

std::vector<std::string_view> split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(by, start);
    // Empty parts are kept, so "1:0:1," yields a second, empty part, which parseSegment then
    // rejects for having too few fields.
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

constexpr float kMaxSegmentSeconds = 1.0e6f; // the longest run the command line allows

std::optional<DrivePattern::Segment> parseSegment(std::string_view text, std::string& error) {
  const std::vector<std::string_view> f = split(text, ':');
  const std::string quoted = "'" + std::string(text) + "'";
  if (f.size() < 3 || f.size() > 4) {
    error = "drive segment " + quoted + " is not DURATION:STEER:THROTTLE[:h]";
    return std::nullopt;
  }
  DrivePattern::Segment seg;
  // The range is tested after narrowing to float, so a duration too small for a float, such as
  // 1e-60, is rejected as 0. At relies on durations above 0.
  if (!parseNumber(f[0], seg.duration) || seg.duration <= 0.0f || seg.duration > kMaxSegmentSeconds) {
    error = "drive segment " + quoted + " needs a duration above 0 and at most 1000000 seconds";
    return std::nullopt;
  }
  if (!parseNumber(f[1], seg.controls.steering) || seg.controls.steering < -1.0f || seg.controls.steering > 1.0f) {
    error = "drive segment " + quoted + " needs a steering from -1 to 1";
    return std::nullopt;
  }
  if (!parseNumber(f[2], seg.controls.throttle) || seg.controls.throttle < 0.0f || seg.controls.throttle > 1.0f) {
    error = "drive segment " + quoted + " needs a throttle from 0 to 1";
    return std::nullopt;
  }
  if (f.size() == 4) {
    if (trim(f[3]) != "h") {
      error = "drive segment " + quoted + " may end in ':h' (handbrake) only";
      return std::nullopt;
    }
    seg.controls.handbrake = true;
  }
  return seg;
}

} // namespace

std::optional<DrivePattern> DrivePattern::Parse(std::string_view text, std::string& error) {
  text = trim(text);
  DrivePattern p;
  if (text == "circle") {
    // With no repeatFrom the last segment holds: 3 s straight at full throttle, then full right
    // steering until the run ends.
    p.segments = {{3.0f, {0.0f, 1.0f, false}}, {1.0f, {1.0f, 1.0f, false}}};
    return p;
  }
  if (text == "straight") {
    p.segments = {{1.0f, {0.0f, 1.0f, false}}};
    return p;
  }
  if (text == "slalom") {
    // Half a swing first, so the swings centre on the starting line.
    p.segments = {{3.0f, {0.0f, 1.0f, false}},
                  {1.0f, {1.0f, 1.0f, false}},
                  {2.0f, {-1.0f, 1.0f, false}},
                  {2.0f, {1.0f, 1.0f, false}}};
    p.repeatFrom = 2;
    return p;
  }
  if (text.empty()) {
    error = "drive pattern is empty; use circle, straight, slalom or DURATION:STEER:THROTTLE[:h],...";
    return std::nullopt;
  }
  for (std::string_view part : split(text, ',')) {
    std::optional<Segment> seg = parseSegment(trim(part), error);
    if (!seg) return std::nullopt;
    p.segments.push_back(*seg);
  }
  return p;
}

// Consumes t segment by segment; each end is exclusive, so in "circle" t = 3 already gives the
// second segment.
DriveControls DrivePattern::At(double t) const {
  if (segments.empty()) return {};
  if (t < 0) t = 0;
  for (const Segment& s : segments) {
    if (t < s.duration) return s.controls;
    t -= s.duration;
  }
  // By here t is only the time past the last segment. A repeatFrom outside the list means hold the
  // last controls.
  const int n = static_cast<int>(segments.size());
  if (repeatFrom < 0 || repeatFrom >= n) return segments.back().controls;
  double loop = 0;
  for (int i = repeatFrom; i < n; ++i) loop += segments[i].duration;
  // In "slalom" the loop is the last two segments, 4 s long. At 19 s, 11 s remain after the 8 s
  // list, fmod leaves 3, and the second of the pair steers right.
  t = std::fmod(t, loop);
  for (int i = repeatFrom; i < n; ++i) {
    if (t < segments[i].duration) return segments[i].controls;
    t -= segments[i].duration;
  }
  // A fallback for rounding in the subtractions above, which could leave t just at the final
  // duration.
  return segments.back().controls;
}

} // namespace velora
