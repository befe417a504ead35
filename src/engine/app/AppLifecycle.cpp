/*
 * Translates SDL events into pausing, resuming, saving and memory signals. Handle classifies an
 * event and calls the matching method, while the process-wide flag away keeps repeated notices
 * from applying a transition twice. Going away or coming back changes the clock and audio before
 * listeners are told, so they see the new state.
 */
#include "engine/app/AppLifecycle.h"

#include <SDL.h>

#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
bool away = false;
}  // namespace

AppLifecycle::Change AppLifecycle::Handle(const SDL_Event& e) {
  bool toBackground = false, toForeground = false;
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      toBackground = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      toForeground = true;
      break;
    case SDL_APP_TERMINATING:
      Terminate();
      return Change::Terminate;
    case SDL_APP_LOWMEMORY:
      LowMemory();
      return Change::LowMemory;
    case SDL_WINDOWEVENT:
      // A browser tab's visibility arrives as hidden/shown; RESTORED also
      // ends a maximised state, which is harmless while not away.
      toBackground = e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN;
      toForeground = e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN;
      break;
    default:
      break;
  }
  // The system sends a WILL and a DID event for one trip: the first returns Background, the second
  // finds away set and returns None.
  if (toBackground && !away) {
    EnterBackground();
    return Change::Background;
  }
  if (toForeground && away) {
    EnterForeground();
    return Change::Foreground;
  }
  return Change::None;
}

void AppLifecycle::EnterBackground() {
  if (away) return;
  away = true;
  Time::Pause();
  AudioService::Instance().Pause();
  Log::Info("app: in the background");
  Backgrounded().Send();
  // Follows the Backgrounded listeners, so preferences they change are written too.
  Preferences::Save();
  Flushing().Send();
}

void AppLifecycle::EnterForeground() {
  if (!away) return;
  away = false;
  Time::Resume();
  AudioService::Instance().Resume();
  Log::Info("app: back in the foreground");
  Foregrounded().Send();
}

// Ignores away, so ending the process from the background saves and flushes a second time;
// Flushing listeners must tolerate the repeat.
void AppLifecycle::Terminate() {
  Log::Info("app: terminating");
  Preferences::Save();
  Flushing().Send();
}

void AppLifecycle::LowMemory() {
  Log::Warning("app: low on memory");
  LowOnMemory().Send();
}

bool AppLifecycle::InBackground() { return away; }

Event<>& AppLifecycle::Backgrounded() {
  static Event<> event;
  return event;
}
Event<>& AppLifecycle::Foregrounded() {
  static Event<> event;
  return event;
}
Event<>& AppLifecycle::Flushing() {
  static Event<> event;
  return event;
}
Event<>& AppLifecycle::LowOnMemory() {
  static Event<> event;
  return event;
}

// Clears the flag directly and sends no Foregrounded, unlike EnterForeground.
void AppLifecycle::Reset() {
  away = false;
  Time::Resume();
  AudioService::Instance().Resume();
}

}  // namespace engine
