/*
 * Turns the argument strings into an Options value, or into one error message, without opening
 * files or touching the game world. parseCommandLine walks the arguments from left to right and
 * passes numeric text through three strict helpers, each of which takes the whole string or
 * refuses it. The first bad argument ends the walk at once, while clashes between options are
 * looked at after the last argument, so their order does not matter. usage() builds the help text
 * around a stage list taken from the game's stage table, so new stages appear there by themselves.
 */
#include "apps/velora/CommandLine.h"

#include "car/DrivePattern.h"
#include "content/stages/Stages.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// Decimal only: from_chars takes no "0x", no leading '+' or blank, and reports
// values out of the type's range instead of wrapping.
bool parseLong(const std::string& s, long& out) {
  // from_chars succeeds on a valid prefix, so "12x" stores 12 and stops at the x; the comparison
  // of p with the end of the string is what refuses it. The out value may therefore have changed
  // even when the result is false.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool parseU64(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s[0] == '-') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The general format takes both "0.5" and "1e3". It also reads "inf" and "nan", which the isfinite
// test turns away, so callers can compare the result with their limits without thinking of NaN.
bool parseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

/// The --stage entry of the usage text, naming the stages of the stage table,
/// wrapped like the other entries.
std::string stageOption() {
  // Lines hold at most 76 characters, and continuation lines start at column 22, under the
  // descriptions of the other options. The two numbers must follow the layout of the text in
  // usage().
  constexpr std::size_t kWidth = 76, kIndent = 22;
  const std::vector<std::string> names = content::stageApiNames();
  std::string text, line = "  --stage NAME        play the stage NAME (";
  bool named = false; // the line holds a name already
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The comma or closing parenthesis is part of the word, so it counts towards the width and is
    // never wrapped away from its name.
    const std::string word = names[i] + (i + 1 < names.size() ? "," : ")");
    // The 1 is the space before the word. With the 43-character opening and "forest," the line
    // holds 50, so a next word of up to 25 characters still fits. A line without a name never
    // breaks, so an overlong name gets a line to itself instead of leaving an empty one.
    if (named && line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line.assign(kIndent, ' ');
      named = false;
    }
    if (named) line += ' ';
    line += word;
    named = true;
  }
  // The last line is still unwritten here; its newline lets the text in usage() go on with the
  // next option.
  return text + line + "\n";
}

} // namespace

// The limits in this text are typed by hand and must change together with kMaxFrames, kMaxSeconds,
// kMaxSeed and the ranges tested in parseCommandLine. The raw string ends at the first closing
// parenthesis followed directly by a double quote, so the text cannot contain that pair.
std::string usage() {
  return R"(Usage: velora [options]

Velora, an arcade drifting game. With a display it opens a window; with
--headless (or no display) it runs the same scenes without one.

Options:
  --help              show this text and exit
  --headless          run without a window or sound device, 1/60 s per frame
  --frames N          stop after N frames (1 to 60000000)
  --seconds S         stop after S seconds of game time (above 0, at most
                      1000000); with --frames, whichever comes first
  --scene NAME        start in the named scene (see --list-scenes); default: drive
)" + stageOption() + R"(  --autopilot         the autopilot plays the stage (forest unless --stage);
                      headless, the run ends at a crash or after --seconds,
                      the stage is left and its summary printed as JSON
  --novice            the autopilot plays like a beginner (implies --autopilot)
  --replay FILE       play the recorded run in FILE (a ".run" file, such as
                      the kept bests in the data folder's "runs") with the
                      chase camera; headless, it prints the JSON line the run
                      printed when it was recorded
  --challenge LINK    play the challenge of a link: its stage and seed, with
                      its score to beat
  --daily             play today's challenge (its stage and seed are the same
                      for every player on one UTC day)
  --list-scenes       print every registered scene name, one a line, and exit
  --seed N            seed the random sources (0 to 4294967295), for
                      reproducible runs
  --data-dir DIR      keep saves in DIR instead of the user's data folder
  --drive PATTERN     drive the car with a scripted pattern (see below)
  --screenshot FILE   write a PNG of the last frame to FILE (needs a window,
                      so not with --headless)
  --audio-wav FILE    write the sound to FILE (16-bit stereo WAV) instead of
                      playing it on the sound device
  --width W           window width in pixels
  --height H          window height in pixels
  --render-scale S    draw the 3D view at S (0.5 to 1) of the window's size
                      and stretch it, or "auto" (the default) to follow the
                      frame rate; the interface is always drawn at full size
  --frame-times       when the run ends, print the mean and 95th percentile of
                      the real frame times and where they went (needs a window)
  --safe-area L,T,R,B keep the interface clear of L, T, R and B pixels at the
                      left, top, right and bottom edges, as a phone's notch and
                      rounded corners would (each 0 to 4096)
  --verbose           also print the log's debug lines (timings, render scale
                      steps) on standard error

Drive patterns: a built-in name, or segments "DURATION:STEER:THROTTLE[:h]"
joined by commas, each held for DURATION seconds; STEER in [-1, 1] (negative
is left), THROTTLE in [0, 1], and a trailing ":h" pulls the handbrake. The
last segment holds until the run ends. Built-in patterns:
  circle     full throttle for 3 s, then steering held right
  straight   full throttle, no steering
  slalom     full throttle for 3 s, then steering switching side every 2 s
Scenes that take a pattern (drive, test-track) print CSV on standard output:
t,speed,drift_deg,wheels_grounded, one row every 0.5 s.

Saves live in $XDG_DATA_HOME/velora, else ~/.local/share/velora. One running
copy of the game owns its data folder; a second copy on the same folder warns
and runs without saving.
)";
}

// Expects the arguments without the program name. When error is set, options holds just what was
// read before the problem, so callers must look at error first. A repeated value option replaces
// the earlier value.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it as an option. Whatever comes next is
    // taken, even with leading dashes: "--scene --headless" asks for a scene called "--headless".
    // The reference a was bound before i moves and still names the option in messages.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after the flag, so a mistake later on the line is still reported as an
      // error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--list-scenes") {
      o.listScenes = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return r;
      if (!parseLong(v, n) || n < 1 || n > kMaxFrames) {
        r.error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + v + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return r;
      if (!parseDouble(v, s) || !(s > 0) || s > kMaxSeconds) {
        // Converted to long because to_string would print the double as 1000000.000000.
        r.error = "--seconds needs a decimal number above 0 and at most " + std::to_string(long(kMaxSeconds)) +
                  ", not '" + v + "'";
        return r;
      }
      o.seconds = s;
    } else if (a == "--scene") {
      if (!value(v)) return r;
      // An empty string in Options means "not given", so an empty value would be silently ignored
      // if it were let through. The other text options refuse it for the same reason.
      if (v.empty()) {
        r.error = "--scene needs a scene name";
        return r;
      }
      o.scene = v;
    } else if (a == "--stage") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--stage needs a stage name";
        return r;
      }
      o.stage = v;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--novice") {
      o.autopilot = o.novice = true;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!value(v)) return r;
      // The seeded sources hold 32 bits: a larger seed would play the run of its low bits.
      if (!parseU64(v, s) || s > kMaxSeed) {
        r.error = "--seed needs a whole number from 0 to " + std::to_string(kMaxSeed) + ", not '" + v + "'";
        return r;
      }
      // Being optional, a seed of 0 still counts as given.
      o.seed = s;
    } else if (a == "--replay") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--replay needs a recording's file";
        return r;
      }
      o.replay = v;
    } else if (a == "--challenge") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--challenge needs a challenge link";
        return r;
      }
      o.challenge = v;
    } else if (a == "--daily") {
      o.daily = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--data-dir needs a folder";
        return r;
      }
      o.dataDir = v;
    } else if (a == "--drive") {
      if (!value(v)) return r;
      std::string why;
      // An empty result means the pattern was refused, and why then carries the parser's reason
      // into the message.
      o.drive = velora::DrivePattern::Parse(v, why);
      if (!o.drive) {
        r.error = "--drive: " + why;
        return r;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot needs a file name";
        return r;
      }
      o.screenshot = v;
    } else if (a == "--audio-wav") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--audio-wav needs a file name";
        return r;
      }
      o.audioWav = v;
    } else if (a == "--width" || a == "--height") {
      long n = 0;
      if (!value(v)) return r;
      // The lower bound keeps a given size apart from the default 0, which openGameWindow takes as
      // "not asked for". Giving just one of the two sizes is enough to stop the window being
      // fitted to the display.
      if (!parseLong(v, n) || n < 64 || n > 16384) {
        r.error = a + " needs a whole number of pixels from 64 to 16384, not '" + v + "'";
        return r;
      }
      (a == "--width" ? o.width : o.height) = static_cast<int>(n);
    } else if (a == "--render-scale") {
      if (!value(v)) return r;
      double scale = 0;
      if (v == "auto") {
        // Clears a number given earlier on the line, so the last --render-scale decides.
        o.renderScale.reset();
      } else if (parseDouble(v, scale) && scale >= 0.5 && scale <= 1.0) {
        o.renderScale = static_cast<float>(scale);
      } else {
        r.error = "--render-scale needs a number from 0.5 to 1 or 'auto', not '" + v + "'";
        return r;
      }
    } else if (a == "--frame-times") {
      o.frameTimes = true;
    } else if (a == "--safe-area") {
      if (!value(v)) return r;
      std::array<float, 4> insets{};
      std::size_t at = 0, n = 0;
      bool ok = true;
      for (; ok && n < 4; ++n) {
        std::size_t comma = v.find(',', at);
        std::string part = v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        double d = 0;
        // The last test wants a comma after each of the first three parts and none after the
        // fourth. "0,44,0,34" passes; "1,2,3" fails at the third part, which has no comma, and
        // "1,2,3,4,5" at the fourth, which has one.
        ok = parseDouble(part, d) && d >= 0 && d <= 4096 && (n == 3) == (comma == std::string::npos);
        insets[n] = static_cast<float>(d);
        // Without a comma this wraps round to 0, but the value is not used: either the fourth part
        // was just read or ok is false, and both end the loop.
        at = comma + 1;
      }
      if (!ok) {
        r.error = "--safe-area needs four pixel counts from 0 to 4096 as L,T,R,B, not '" + v + "'";
        return r;
      }
      o.safeArea = insets;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      // Options are compared as whole strings, so "--frames=5" and bare words without dashes end
      // up here too.
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // These checks do not return, so when several fail the last message is the one kept. The rules
  // for --replay, --challenge, --daily and --drive are applied later, in app::run.
  if (!o.stage.empty() && !o.scene.empty()) r.error = "--stage and --scene both name the scene to start: give one";
  // Headless there is no picture to take: refuse rather than finish having written nothing.
  if (o.headless && !o.screenshot.empty()) r.error = "--screenshot needs a window, so it cannot go with --headless";
  if (o.headless && o.frameTimes) r.error = "--frame-times measures a window, so it cannot go with --headless";
  return r;
}

} // namespace app
