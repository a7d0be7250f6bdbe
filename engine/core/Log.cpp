/*
 * Sends each log line, under one mutex, to every live LogCapture and then to stderr if the echo
 * settings let it through. Captures form a linked list through outer_, headed by gCapture: the
 * constructor pushes, the destructor pops, and write walks from innermost to outermost, so nested
 * captures all record the line.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Sounds are made on worker threads, which may log: one line at a time.
std::mutex gMutex;
// The innermost live capture, or null; guarded by gMutex, like the two echo settings.
LogCapture* gCapture = nullptr;
LogLevel gEchoLevel = LogLevel::info;
bool gEcho = true;
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::debug: return "debug: ";
    case LogLevel::info: return "";
    case LogLevel::warning: return "warning: ";
    case LogLevel::error: return "error: ";
  }
  return "";
}
} // namespace

namespace log {
void write(LogLevel level, std::string_view text) {
  std::lock_guard lock(gMutex);
  // Captures come before the level test, so they also receive lines too low to be echoed.
  for (LogCapture* c = gCapture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
  if (gEcho && level >= gEchoLevel) {
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
}
void debug(std::string_view text) { write(LogLevel::debug, text); }
void info(std::string_view text) { write(LogLevel::info, text); }
void warning(std::string_view text) { write(LogLevel::warning, text); }
void error(std::string_view text) { write(LogLevel::error, text); }
void setEchoLevel(LogLevel level) {
  std::lock_guard lock(gMutex);
  gEchoLevel = level;
}
void setEcho(bool on) {
  std::lock_guard lock(gMutex);
  gEcho = on;
}
} // namespace log

LogCapture::LogCapture() {
  std::lock_guard lock(gMutex);
  outer_ = gCapture;
  gCapture = this;
}
LogCapture::~LogCapture() {
  std::lock_guard lock(gMutex);
  // Captures end in reverse order of creation.
  gCapture = outer_;
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}
bool LogCapture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

} // namespace engine
