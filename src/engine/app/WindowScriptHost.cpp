/*
 * Plays script commands into the application's window. Pointer and back input becomes SDL events
 * that are only queued here, so their effect shows once the application handles its queue. Hide,
 * show and resize act on the window itself, and the other signals are queued as events.
 */
#include "engine/app/WindowScriptHost.h"

#include <cmath>

namespace engine {
namespace {
constexpr int kResizeWaitMs = 2000;
}  // namespace

void WindowScriptHost::PushMouse(Uint32 type, Vec2 canvas) {
  const Vec2 p = app_.ToWindow(canvas);
  SDL_Event e{};
  e.type = type;
  // Mouse events carry whole window coordinates, so the converted point is rounded to the nearest:
  // 10.6 becomes 11.
  const int x = int(std::lround(p.x)), y = int(std::lround(p.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = SDL_GetWindowID(app_.Window());
    // Motion reports the left button as held, so a scripted move reads as part of a drag.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = SDL_GetWindowID(app_.Window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void WindowScriptHost::PointerDown(Vec2 canvas) { PushMouse(SDL_MOUSEBUTTONDOWN, canvas); }
void WindowScriptHost::PointerMove(Vec2 canvas) { PushMouse(SDL_MOUSEMOTION, canvas); }
void WindowScriptHost::PointerUp(Vec2 canvas) { PushMouse(SDL_MOUSEBUTTONUP, canvas); }

void WindowScriptHost::Back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = SDL_GetWindowID(app_.Window());
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
}

bool WindowScriptHost::Signal(const ScriptCommand& c, std::string& why) {
  using Signal = ScriptCommand::Signal;
  SDL_Window* window = app_.Window();
  switch (c.signal) {
    case Signal::Hide:
      SDL_HideWindow(window);
      return true;
    case Signal::Show:
      SDL_ShowWindow(window);
      return true;
    case Signal::Resize: {
      SDL_SetWindowSize(window, c.width, c.height);
      // The window system answers in its own time; the next step handles it.
      const Uint32 start = SDL_GetTicks();
      int w = 0, h = 0;
      for (;;) {
        // Pumping takes in the window system's answer but leaves the events queued for the
        // application.
        SDL_PumpEvents();
        SDL_GetWindowSize(window, &w, &h);
        if (w == c.width && h == c.height) return true;
        // The size is compared before the time, so a match in the last round still counts. The
        // unsigned difference stays right when the tick counter wraps.
        if (SDL_GetTicks() - start > Uint32(kResizeWaitMs)) break;
        SDL_Delay(5);
      }
      why = "the window system kept the window at " + std::to_string(w) + " x " + std::to_string(h);
      return false;
    }
    default:
      for (SDL_Event e : SystemEvents(c, SDL_GetWindowID(window))) SDL_PushEvent(&e);
      return true;
  }
}

}  // namespace engine
