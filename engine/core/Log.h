#pragma once
// The log: debug, info, warning and error lines, echoed to stderr (debug lines
// only when asked for) and readable by tests. Any thread may write to it
// (sounds are made on workers).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// debug: figures for whoever tunes the game, not for a player; not echoed unless asked for.
enum class LogLevel { debug, info, warning, error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void debug(std::string_view text);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
/// Lines below this level (info unless set) are not echoed to stderr; they still reach captures.
void setEchoLevel(LogLevel level);
/// Turns the stderr echo off entirely (headless runs that print data on stdout keep it on stderr).
void setEcho(bool on);
} // namespace log

/// Records every line logged while it lives; captures nest.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// Whether any line of the level contains the text.
  bool contains(std::string_view text, LogLevel level) const;
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

private:
  friend void log::write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* outer_ = nullptr;
};

} // namespace engine
