/*
 * Turns a challenge into a link and reads one back. Parse first judges the link as a whole
 * (length, characters, scheme, path ending), then walks the query pair by pair, unescaping each
 * value before the key decides how it is checked. The result is handed back only once both a stage
 * and a seed have been seen; each refusal puts its reason in `why`.
 */
#include "records/ChallengeLink.h"

#include "records/RunRecording.h"

#include <charconv>
#include <utility>

namespace velora {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Percent-decodes a query value ('+' is a space); false on a broken escape.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '%') {
      // Both hex digits must lie inside the text: "%41" passes with i at 0 and size 3, while "%4"
      // is refused.
      if (i + 2 >= in.size()) return false;
      const int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(in[i] == '+' ? ' ' : in[i]);
    }
  }
  return true;
}

template <class T>
bool Decimal(std::string_view s, T& out) {
  // Ten characters are enough for 4294967295, the largest value asked for here. Smaller overflows
  // are reported by from_chars, and comparing p with the end refuses trailing text such as "12x".
  if (s.empty() || s.size() > 10) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

std::string ChallengeLink::Make(const Challenge& c) {
  std::string link(kBase);
  link += "?stage=" + c.stage + "&seed=" + std::to_string(c.seed);
  if (c.score) link += "&score=" + std::to_string(*c.score);
  return link;
}

std::optional<Challenge> ChallengeLink::Parse(std::string_view link, std::string& why) {
  if (link.size() > kMaxLength) {
    why = "the link is longer than " + std::to_string(kMaxLength) + " characters";
    return std::nullopt;
  }
  for (char c : link)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) {
      why = "the link holds a character a link cannot (spaces, controls or non-ASCII)";
      return std::nullopt;
    }
  const std::size_t scheme = link.find("://");
  // The whole text before the first "://" must equal a known scheme, so a link with other text in
  // front of "https" is refused.
  const std::string_view schemeName = scheme == std::string_view::npos ? std::string_view() : link.substr(0, scheme);
  if (schemeName != "https" && schemeName != "http" && schemeName != "velora") {
    why = "it is not a web link (it should start with https://)";
    return std::nullopt;
  }
  const std::size_t query = link.find('?');
  // The page may sit behind a web app's route ("/#/challenge", "/%23/challenge").
  const std::string_view path = link.substr(0, query);
  if (query == std::string_view::npos || !path.ends_with("challenge")) {
    why = "it is not a challenge link (it should end in /challenge?stage=...&seed=...)";
    return std::nullopt;
  }
  std::string_view rest = link.substr(query + 1);
  // A fragment after the query belongs to no value: "seed=5#top" reads as seed 5.
  if (const std::size_t fragment = rest.find('#'); fragment != std::string_view::npos) rest = rest.substr(0, fragment);

  Challenge c;
  bool haveStage = false, haveSeed = false;
  std::string value;
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    // Without another '&' the rest becomes empty, which ends the loop after this pair.
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string_view key = pair.substr(0, eq);
    // Values are unescaped before the key is looked at, so a broken escape under an ignored key
    // still refuses the link.
    if (!Unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), value)) {
      why = "its " + std::string(key.substr(0, 16)) + " has a broken %-escape";
      return std::nullopt;
    }
    auto twice = [&](bool& seen) {
      if (seen) why = "it gives " + std::string(key) + " twice";
      // The exchange marks the key as seen and returns whether it already was.
      return std::exchange(seen, true);
    };
    if (key == "stage") {
      if (twice(haveStage)) return std::nullopt;
      for (char& ch : value)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      if (!IsRecordingName(value)) {
        why = "its stage is not a stage name";
        return std::nullopt;
      }
      c.stage = value;
    } else if (key == "seed") {
      if (twice(haveSeed)) return std::nullopt;
      if (!Decimal(value, c.seed)) {
        why = "its seed is not a whole number from 0 to 4294967295";
        return std::nullopt;
      }
    } else if (key == "score") {
      if (c.score) {
        why = "it gives score twice";
        return std::nullopt;
      }
      int score = 0;
      // from_chars accepts a minus sign for an int, hence the separate test for negatives.
      if (!Decimal(value, score) || score < 0) {
        why = "its score is not a whole number from 0 to 2147483647";
        return std::nullopt;
      }
      c.score = score;
    } // other keys (a tracker's, a later version's) are left alone
  }
  if (!haveStage || !haveSeed) {
    // When both are absent, the stage is the one named.
    why = std::string("it names no ") + (haveStage ? "seed" : "stage");
    return std::nullopt;
  }
  return c;
}

} // namespace velora
