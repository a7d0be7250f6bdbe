/*
 * Builds one InputState per frame from queued SDL events. sample() starts the frame, frees old
 * finger ids, settles text input and reads the surface size before handle() takes the events in
 * order, since positions are scaled by that size. handle() writes mouse, touch and key changes
 * straight into the state but keeps stick and held buttons per pad. Those records are merged once
 * the queue is drained, and the virtual finger is updated last, from the finished state.
 */
#include "engine/platform/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/platform/WindowImpl.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Scancodes name places on the keyboard, not letters, so W, A, S and D keep their positions on
// other layouts. Key::none makes handle() drop the event.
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
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::shift;
    default: return Key::none;
  }
}

// SDL counts left, middle, right; the state wants left, right, middle, so subtracting one would
// swap the last two. Test for -1 before using the result as an index.
int mapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

int mapPadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::south);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::east);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadButton::west);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadButton::north);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(GamepadButton::back);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::start);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(GamepadButton::dpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(GamepadButton::dpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(GamepadButton::dpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(GamepadButton::dpadRight);
    default: return -1;
  }
}

// Sint16 reaches -32768, and -32768 / 32767 is just under -1, hence the clamp.
float axisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Virtual touches are skipped, so one sharing an id is never taken for a real finger. The pointer
// goes stale once s.touches grows.
Touch* findTouch(InputState& s, int id) {
  for (Touch& t : s.touches)
    if (t.id == id && !t.isVirtual) return &t;
  return nullptr;
}

} // namespace

SdlInput::~SdlInput() {
  // Once the subsystem is gone (a window closed first) SDL has closed them itself.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(p.controller);
}

int SdlInput::touchId(std::int64_t sdlId, bool create) {
  for (const Finger& f : fingers_)
    if (f.sdlId == sdlId) return f.id;
  if (!create) return -1;
  // With ids 0 and 2 in use, the search stops at 1.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back({sdlId, id});
  return id;
}

// Finds the record or adds one without a controller. The reference points into pads_, so use it
// before another pad is added or erased.
SdlInput::Pad& SdlInput::pad(SDL_JoystickID id) {
  for (Pad& p : pads_)
    if (p.id == id) return p;
  pads_.push_back({id, nullptr});
  return pads_.back();
}

void SdlInput::openPad(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::warning(std::string("input: cannot open gamepad ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  // The device index only serves to open the pad; its later events carry the instance id, so
  // records are kept under that.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  Pad& p = pad(id);
  // SDL counts opens of the same controller, so closing c gives back only the extra one and the
  // handle in p stays valid.
  if (p.controller) {
    SDL_GameControllerClose(c); // already open: SDL also reports pads present at start-up
    return;
  }
  p.controller = c;
  const char* name = SDL_GameControllerName(c);
  log::info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

// The stick and held buttons go with the record, so a button held while unplugging stops counting
// in the same sample().
void SdlInput::closePad(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it)
    if (it->id == id) {
      if (it->controller) SDL_GameControllerClose(it->controller);
      pads_.erase(it);
      return;
    }
}

void SdlInput::syncTextInput(const InputState& s) {
  if (!window_) return;
  // The interface's request of the last frame; SDL starts it on desktops by default.
  if (s.textInputActive != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (s.textInputActive) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

void SdlInput::sample(InputState& s, long /*frame*/, float deltaTime) {
  s.beginFrame();
  // Fingers that lifted last frame have left the state; free their ids.
  std::erase_if(fingers_, [&s](const Finger& f) { return findTouch(s, f.id) == nullptr; });
  syncTextInput(s);

  if (window_) {
    Window::Impl& w = window_->impl();
    SDL_GetWindowSize(w.window, &surface_.windowWidth, &surface_.windowHeight);
    SDL_GL_GetDrawableSize(w.window, &surface_.pixelWidth, &surface_.pixelHeight);
  }
  // At least 1, so code dividing by the screen size never meets zero.
  s.screenWidth = std::max(1, surface_.pixelWidth);
  s.screenHeight = std::max(1, surface_.pixelHeight);

  // A reference, so that clear() empties the real queue and no event is handled twice.
  std::vector<SDL_Event>& events = window_ ? window_->impl().inputEvents : events_;
  for (const SDL_Event& e : events) handle(s, e);
  events.clear();

  // The pad pushed furthest steers; the others still count as connected.
  Vec2 stick(0.0f);
  // Cleared first because the loop can only switch buttons on; a released one would otherwise stay
  // held.
  s.gamepadHeld = {};
  for (const Pad& p : pads_) {
    Vec2 v = applyStickDeadZone(p.stick, kStickDeadZone);
    // Squared lengths suffice to compare: (0.6, 0) gives 0.36 and beats (0.3, 0.4) with 0.25. On a
    // tie the earlier pad stays.
    if (v.x * v.x + v.y * v.y > stick.x * stick.x + stick.y * stick.y) stick = v;
    for (std::size_t i = 0; i < p.held.size(); ++i) s.gamepadHeld[i] = s.gamepadHeld[i] || p.held[i];
  }
  s.gamepadStick = stick;
  s.gamepadConnected = !pads_.empty();
  // True until a touch arrives with no mouse seen; once a mouse has been seen it stays true.
  s.mousePresent = sawMouse_ || !sawTouch_;
  finger_.update(s, deltaTime);
}

void SdlInput::handle(InputState& s, const SDL_Event& e) {
  const float winW = static_cast<float>(std::max(1, surface_.windowWidth));
  const float winH = static_cast<float>(std::max(1, surface_.windowHeight));
  const float pixW = static_cast<float>(std::max(1, surface_.pixelWidth));
  const float pixH = static_cast<float>(std::max(1, surface_.pixelHeight));
  // From window units with y down to pixels with y up: in an 800x600 window with 1600x1200 pixels,
  // (200, 150) becomes (400, 900).
  auto mousePixels = [&](int x, int y) {
    return Vec2(static_cast<float>(x) * pixW / winW, pixH - static_cast<float>(y) * pixH / winH);
  };
  // SDL gives finger positions as fractions of the window, so only the pixel size matters.
  auto fingerPixels = [&](float x, float y) { return Vec2(x * pixW, (1.0f - y) * pixH); };

  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL's copy of a touch: the touch itself arrives as a finger event.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      sawMouse_ = true;
      s.mousePosition = mousePixels(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      sawMouse_ = true;
      int b = mapButton(e.button.button);
      s.mousePosition = mousePixels(e.button.x, e.button.y);
      if (b < 0) break;
      // A press and release in one batch leave held false but set both pressed and released, so a
      // quick click still shows.
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      s.mouseHeld[static_cast<std::size_t>(b)] = down;
      (down ? s.mousePressed : s.mouseReleased)[static_cast<std::size_t>(b)] = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      sawMouse_ = true;
      s.mouseScroll += Vec2(e.wheel.preciseX, e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN: {
      // SDL's touch copy of the mouse (off by a hint, but never trusted): the mouse is read as a mouse.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      sawTouch_ = true;
      int id = touchId(e.tfinger.fingerId, true);
      Touch t;
      t.id = id;
      t.position = fingerPixels(e.tfinger.x, e.tfinger.y);
      t.phase = TouchPhase::began;
      if (Touch* old = findTouch(s, id)) *old = t;
      else s.touches.push_back(t);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      sawTouch_ = true;
      // An unknown finger gets id -1, matches no touch and is dropped.
      Touch* t = findTouch(s, touchId(e.tfinger.fingerId, false));
      if (!t) break;
      Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
      // Taken before the position changes, and summed: moves from x 100 to 110 to 115 give 15.
      t->deltaPosition += p - t->position;
      t->position = p;
      // A touch that began in this batch stays began when it moves; lifting overrides either
      // phase.
      if (e.type == SDL_FINGERUP) t->phase = TouchPhase::ended;
      else if (t->phase == TouchPhase::stationary) t->phase = TouchPhase::moved;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k = mapKey(e.key.keysym.scancode);
      if (k == Key::none) break;
      auto i = static_cast<std::size_t>(k);
      bool down = e.type == SDL_KEYDOWN;
      s.keyHeld[i] = down;
      if (!down) break;
      // Backspace accepts key repeats, so holding it keeps deleting; enter counts once per press.
      if (s.textInputActive) {
        // Editing keys go into the text stream in order with what is typed.
        if (k == Key::backspace) s.textInput += '\b';
        if (k == Key::enter && !e.key.repeat) s.textInput += '\n';
      }
      // Repeats keep the key held but never count as a new press.
      if (e.key.repeat) break;
      s.keyPressed[i] = true;
      if ((k == Key::escape || k == Key::p) && !s.textInputActive) s.pauseRequested = true;
      break;
    }
    case SDL_TEXTINPUT:
      if (s.textInputActive) s.textInput += e.text.text;
      break;
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad(e.caxis.which).stick.x = axisValue(e.caxis.value);
      // SDL's stick y grows downwards, so the sign is turned.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad(e.caxis.which).stick.y = -axisValue(e.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = mapPadButton(e.cbutton.button);
      if (b < 0) break;
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      pad(e.cbutton.which).held[static_cast<std::size_t>(b)] = down;
      if (!down) break;
      s.gamepadPressed[static_cast<std::size_t>(b)] = true;
      if (b == static_cast<int>(GamepadButton::start)) s.pauseRequested = true;
      break;
    }
    default: break;
  }
}

} // namespace engine
