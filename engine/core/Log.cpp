#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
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
  for (LogCapture* c = gCapture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
  if (gEcho && level >= gEchoLevel) {
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
}
void debug(std::string_view text) { write(LogLevel::debug, text); }
void info(std::string_view text) { write(LogLevel::info, text); }
void warning(std::string_view text) { write(LogLevel::warning, text); }
void error(std::string_view text) { write(LogLevel::error, text); }
void setEchoLevel(LogLevel level) { gEchoLevel = level; }
void setEcho(bool on) { gEcho = on; }
} // namespace log

LogCapture::LogCapture() : outer_(gCapture) { gCapture = this; }
LogCapture::~LogCapture() {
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
int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

} // namespace engine
