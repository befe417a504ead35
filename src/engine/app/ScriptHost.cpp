/*
 * Gives hosts their common part: running a count of steps, turning seconds into whole frames,
 * building the SDL events for a signal, and passing pointer and back key input straight to the
 * stage. Step, SaveShot and Signal are left to each host, and the input methods can be overridden.
 */
#include "engine/app/ScriptHost.h"

#include <cmath>

#include "engine/app/Stage.h"

namespace engine {

// A count of zero or less runs no step.
void ScriptHost::Steps(long count) {
  for (long i = 0; i < count; ++i) Step();
}

// Rounded, not cut off: 0.01 s is 0.6 of a frame and runs one, while 0.005 s is 0.3 and runs none.
void ScriptHost::Advance(double seconds) { Steps(std::lround(seconds / kStepSec)); }

std::vector<SDL_Event> ScriptHost::SystemEvents(const ScriptCommand& c, uint32_t windowId) {
  using Signal = ScriptCommand::Signal;
  auto window = [&](Uint8 event, int data1 = 0, int data2 = 0) {
    // Zeroed first, so the fields not set below hold no stray values.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.timestamp = SDL_GetTicks();
    e.window.windowID = windowId;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  };
  auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    return e;
  };
  switch (c.signal) {
    case Signal::Minimize: return {window(SDL_WINDOWEVENT_MINIMIZED)};
    case Signal::Restore: return {window(SDL_WINDOWEVENT_RESTORED)};
    case Signal::Hide: return {window(SDL_WINDOWEVENT_HIDDEN)};
    case Signal::Show: return {window(SDL_WINDOWEVENT_SHOWN)};
    case Signal::FocusLost: return {window(SDL_WINDOWEVENT_FOCUS_LOST)};
    case Signal::FocusGained: return {window(SDL_WINDOWEVENT_FOCUS_GAINED)};
    case Signal::Resize: return {window(SDL_WINDOWEVENT_SIZE_CHANGED, c.width, c.height)};
    // Entering the background is told in two events, before and after the change, and their order
    // must be kept when they are handled.
    case Signal::Background: return {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)};
    case Signal::Foreground: return {app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)};
    case Signal::LowMemory: return {app(SDL_APP_LOWMEMORY)};
    case Signal::Terminate: return {app(SDL_APP_TERMINATING)};
  }
  return {};
}

void ScriptHost::PointerDown(Vec2 canvas) { Stage::PointerDown(canvas); }
void ScriptHost::PointerMove(Vec2 canvas) { Stage::PointerMove(canvas); }
void ScriptHost::PointerUp(Vec2 canvas) { Stage::PointerUp(canvas); }
void ScriptHost::Back() { Stage::Back(); }

}  // namespace engine
