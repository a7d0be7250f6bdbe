/*
 * Checks the command line at two levels, without starting a separate process. The parser tests
 * hand argument lists to app::parseCommandLine and look at its result: an empty error means the
 * list was accepted, and the options then hold the values read. The App tests call app::main with
 * string streams in place of the real outputs and compare the exit status and the text: 2 for
 * input it refuses, 1 when its output cannot be written, 0 for a listing that succeeds. No state
 * is shared, so the tests can run in any order.
 */
#include "apps/velora/App.h"
#include "apps/velora/CommandLine.h"
#include "content/stages/Stages.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

TEST(CommandLine, RejectsBadInputWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, not all of it, so the wording around it may change.
    const char* mentions;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "1e300"}, "--seconds"},
      {{"--seconds", "1000000.5"}, "--seconds"}, // just past the longest run
      {{"--seconds", "1e-400"}, "--seconds"},    // rounds to 0
      {{"--seconds", "0x10"}, "--seconds"},      // decimal only
      {{"--seconds", " 5"}, "--seconds"},
      {{"--seconds", "+5"}, "--seconds"},
      {{"--frames", "0x10"}, "--frames"},
      {{"--frames", "60000001"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"}, // beyond a long
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"}, // played the run of seed 0
      {{"--seed", "18446744073709551615"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--width", "10"}, "--width"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--drive", "1:2:1"}, "--drive: drive segment '1:2:1' needs a steering"},
      {{"--render-scale", "0.4"}, "--render-scale needs a number from 0.5 to 1"},
      {{"--render-scale", "fast"}, "--render-scale"},
      {{"--render-scale"}, "needs a value"},
      {{"--headless", "--frame-times"}, "--frame-times measures a window"},
      {{"--safe-area", "0,44,0"}, "--safe-area needs four pixel counts"},    // one short
      {{"--safe-area", "0,44,0,34,0"}, "--safe-area needs four pixel counts"}, // one over
      {{"--safe-area", "0,-44,0,34"}, "--safe-area"},
      {{"--safe-area", "0,44,,34"}, "--safe-area"},
      {{"--safe-area", "0,nan,0,34"}, "--safe-area"},
  };
  for (const auto& c : cases) {
    auto r = app::parseCommandLine(c.args);
    // An accepted input fails here too: its error is empty, and find then gives npos.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

TEST(CommandLine, ReadsEveryOption) {
  auto r = app::parseCommandLine({"--headless", "--frames", "600", "--seconds", "2.5", "--scene", "demo", "--seed",
                                  "7", "--data-dir", "/tmp/x", "--drive", "circle", "--width", "640", "--verbose"});
  // Has to be an ASSERT: the optionals below are dereferenced, which is undefined when parsing
  // stopped before filling them.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 600);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.scene, "demo");
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  ASSERT_TRUE(r.options.drive.has_value());
  EXPECT_FALSE(r.options.drive->segments.empty());
  EXPECT_EQ(r.options.width, 640);
  EXPECT_TRUE(r.options.verbose);
  // Unset is distinct from four zeros, so leaving the option out can be told from giving it.
  EXPECT_FALSE(r.options.safeArea.has_value());
  auto notch = app::parseCommandLine({"--safe-area", "0,88.5,0,68"});
  ASSERT_EQ(notch.error, "");
  // Compares the optional itself, so an unset one fails instead of being dereferenced. Both 88.5
  // and 68 are exact in a float, so no tolerance is needed.
  EXPECT_EQ(notch.options.safeArea, (std::array<float, 4>{0.0f, 88.5f, 0.0f, 68.0f}));
}

TEST(CommandLine, RenderScaleIsANumberOrAutomatic) {
  auto fixed = app::parseCommandLine({"--render-scale", "0.75", "--frame-times"});
  ASSERT_EQ(fixed.error, "");
  // The fallback of 0 turns a missing scale into a plain mismatch.
  EXPECT_FLOAT_EQ(fixed.options.renderScale.value_or(0.0f), 0.75f);
  EXPECT_TRUE(fixed.options.frameTimes);
  // The last word wins, as with every option.
  auto automatic = app::parseCommandLine({"--render-scale", "0.5", "--render-scale", "auto"});
  ASSERT_EQ(automatic.error, "");
  // Automatic is held as no value, so "auto" has to clear the 0.5 read before it.
  EXPECT_FALSE(automatic.options.renderScale.has_value());
}

TEST(CommandLine, TakesTheLongestRunsAndDecimalForms) {
  const std::vector<std::vector<std::string>> accepted = {
      {"--seconds", "1000000", "--frames", "60000000"},
      {"--seconds", "1e6"},
      {"--seconds", "0.25"},
      {"--seconds", ".5"},
      {"--seed", "4294967295"}, // the largest seed the seeded sources hold
  };
  for (const auto& args : accepted) EXPECT_EQ(app::parseCommandLine(args).error, "") << args[1];
}

TEST(CommandLine, UsageNamesEveryStageWithinTheTextWidth) {
  const std::string text = app::usage();
  // Cuts out the entry of --stage alone, which relies on --autopilot coming after it in the usage.
  const std::size_t from = text.find("  --stage NAME"), to = text.find("  --autopilot");
  // Without --stage in the text, from is npos and substr would throw.
  ASSERT_LT(from, to);
  const std::string entry = text.substr(from, to - from);
  std::set<std::string> words;
  std::istringstream in(entry);
  // Strips a leading bracket and whatever follows the name: "(forest," starts at 1 and takes 7 - 1
  // = 6 characters, "forest". With no comma or closing bracket the count is huge, and substr stops
  // at the end of the word.
  for (std::string w; in >> w;) words.insert(w.substr(w.front() == '(', w.find_first_of(",)") - (w.front() == '(')));
  for (const std::string& stage : content::stageApiNames()) EXPECT_TRUE(words.count(stage)) << stage;
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 76u) << line;
}

TEST(App, BadFlagExitsTwoWithTheUsage) {
  std::ostringstream out, err;
  EXPECT_EQ(app::main({"--bogus"}, out, err), 2);
  EXPECT_NE(err.str().find("Usage: velora"), std::string::npos);
}

TEST(App, UnknownSceneExitsTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(app::main({"--headless", "--scene", "nowhere"}, out, err), 2);
  EXPECT_NE(err.str().find("nowhere"), std::string::npos);
}

TEST(App, NamesFromTheCommandLineAreEchoedWithoutTheirControlCharacters) {
  // Echoed raw, a name could clear the terminal or forge a line of output.
  const std::vector<std::string> args[] = {
      {"--headless", "--scene", "\x1b[2Jnowhere\n"},
      {"--headless", "--stage", "\x1b[2Jnowhere\n"},
      {"--bogus\x1b[2J\n"},
  };
  for (const auto& a : args) {
    std::ostringstream out, err;
    EXPECT_EQ(app::main(a, out, err), 2);
    // The escape character must appear spelled out, as a backslash and x1b.
    EXPECT_NE(err.str().find("\\x1b[2J"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    // The names end in a newline; echoed raw inside quotes, it would push the closing quote to the
    // start of a line.
    EXPECT_EQ(err.str().find("\n'"), std::string::npos) << err.str();
  }
}

TEST(App, ListsScenesOneALine) {
  std::ostringstream out, err;
  EXPECT_EQ(app::main({"--list-scenes"}, out, err), 0);
  // The newline in the search shows that the name ends its line.
  EXPECT_NE(out.str().find("demo\n"), std::string::npos);
}

/// Standard output on a full disk: nothing it is given gets written.
class FullOutput : public std::streambuf {
protected:
  // No buffer is ever set, so single characters arrive here, and eof puts the stream in a failed
  // state.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Strings come this way; a count of 0 is a short write, which fails the stream as well.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(App, OutputThatCannotBeWrittenFailsTheRun) {
  // `velora --list-scenes > /dev/full` exited 0.
  for (std::vector<std::string> args : {std::vector<std::string>{"--list-scenes"}, {"--help"}}) {
    SCOPED_TRACE(args[0]);
    // New for each option, since a failed stream stays failed. The buffer is declared first
    // because the stream keeps a pointer to it.
    FullOutput full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(app::main(args, out, err), 1);
    EXPECT_NE(err.str().find("velora: could not write to standard output"), std::string::npos) << err.str();
  }
}

} // namespace
