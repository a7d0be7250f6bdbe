/*
 * Text goes to SDL's clipboard while its video subsystem is up, and a copy is kept in memory for
 * text() when there is no desktop clipboard or it holds no text.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {
bool desktopClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
} // namespace

bool Clipboard::setText(std::string_view utf8) {
  // Copied first: SDL needs a zero-terminated string, and the text survives a refusal below.
  memory_ = std::string(utf8);
  if (!desktopClipboard()) return false;
  if (SDL_SetClipboardText(memory_.c_str()) != 0) {
    log::warning(std::string("Clipboard: the desktop refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::text() const {
  if (!desktopClipboard() || !SDL_HasClipboardText()) return memory_;
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  SDL_free(t);
  return out;
}

} // namespace engine
