#include "engine/platform/SdlInput.h"

#include "engine/platform/WindowImpl.h"

#include <algorithm>

namespace engine {
namespace {

Key mapKey(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_LEFT: return Key::left;
    case SDL_SCANCODE_RIGHT: return Key::right;
    case SDL_SCANCODE_UP: return Key::up;
    case SDL_SCANCODE_DOWN: return Key::down;
    case SDL_SCANCODE_SPACE: return Key::space;
    case SDL_SCANCODE_ESCAPE: return Key::escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::enter;
    case SDL_SCANCODE_BACKSPACE: return Key::backspace;
    case SDL_SCANCODE_TAB: return Key::tab;
    case SDL_SCANCODE_F11: return Key::f11;
    case SDL_SCANCODE_A: return Key::a;
    case SDL_SCANCODE_D: return Key::d;
    case SDL_SCANCODE_P: return Key::p;
    case SDL_SCANCODE_R: return Key::r;
    case SDL_SCANCODE_S: return Key::s;
    case SDL_SCANCODE_W: return Key::w;
    default: return Key::none;
  }
}

int mapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

} // namespace

int SdlInput::touchId(std::int64_t sdlId, bool create) {
  for (const Finger& f : fingers_)
    if (f.sdlId == sdlId) return f.id;
  if (!create) return -1;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back({sdlId, id});
  return id;
}

void SdlInput::sample(InputState& s, long /*frame*/) {
  Window::Impl& w = window_.impl();
  s.beginFrame();
  // Fingers that lifted last frame have left the state; free their ids.
  std::erase_if(fingers_, [&s](const Finger& f) {
    return std::none_of(s.touches.begin(), s.touches.end(), [&f](const Touch& t) { return t.id == f.id; });
  });

  int winW = 1, winH = 1, drawW = 1, drawH = 1;
  SDL_GetWindowSize(w.window, &winW, &winH);
  SDL_GL_GetDrawableSize(w.window, &drawW, &drawH);
  winW = std::max(1, winW);
  winH = std::max(1, winH);
  s.screenWidth = std::max(1, drawW);
  s.screenHeight = std::max(1, drawH);
  float sx = static_cast<float>(drawW) / static_cast<float>(winW);
  float sy = static_cast<float>(drawH) / static_cast<float>(winH);
  auto mousePixels = [&](int x, int y) {
    return Vec2(static_cast<float>(x) * sx, static_cast<float>(drawH) - static_cast<float>(y) * sy);
  };
  auto fingerPixels = [&](float x, float y) {
    return Vec2(x * static_cast<float>(drawW), (1.0f - y) * static_cast<float>(drawH));
  };
  auto findTouch = [&s](int id) -> Touch* {
    for (Touch& t : s.touches)
      if (t.id == id) return &t;
    return nullptr;
  };

  for (const SDL_Event& e : w.inputEvents) {
    switch (e.type) {
      case SDL_MOUSEMOTION: s.mousePosition = mousePixels(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = mapButton(e.button.button);
        s.mousePosition = mousePixels(e.button.x, e.button.y);
        if (b < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        s.mouseHeld[static_cast<std::size_t>(b)] = down;
        (down ? s.mousePressed : s.mouseReleased)[static_cast<std::size_t>(b)] = true;
        break;
      }
      case SDL_MOUSEWHEEL: s.mouseScroll += Vec2(e.wheel.preciseX, e.wheel.preciseY); break;
      case SDL_FINGERDOWN: {
        int id = touchId(e.tfinger.fingerId, true);
        Touch t;
        t.id = id;
        t.position = fingerPixels(e.tfinger.x, e.tfinger.y);
        t.phase = TouchPhase::began;
        if (Touch* old = findTouch(id)) *old = t;
        else s.touches.push_back(t);
        break;
      }
      case SDL_FINGERMOTION: {
        Touch* t = findTouch(touchId(e.tfinger.fingerId, false));
        if (!t) break;
        Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
        t->deltaPosition += p - t->position;
        t->position = p;
        if (t->phase == TouchPhase::stationary) t->phase = TouchPhase::moved;
        break;
      }
      case SDL_FINGERUP: {
        Touch* t = findTouch(touchId(e.tfinger.fingerId, false));
        if (!t) break;
        Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
        t->deltaPosition += p - t->position;
        t->position = p;
        t->phase = TouchPhase::ended;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k = mapKey(e.key.keysym.scancode);
        if (k == Key::none) break;
        auto i = static_cast<std::size_t>(k);
        bool down = e.type == SDL_KEYDOWN;
        if (down && !e.key.repeat) s.keyPressed[i] = true;
        s.keyHeld[i] = down;
        break;
      }
      case SDL_TEXTINPUT: s.textInput += e.text.text; break;
      default: break;
    }
  }
  w.inputEvents.clear();
}

} // namespace engine
