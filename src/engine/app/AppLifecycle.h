#pragma once
#include "engine/framework/Event.h"

union SDL_Event;

namespace engine {

// The game's life on a phone: sent to the background (a call, the home
// button, a minimised or hidden window, a hidden browser tab) and back,
// told it is about to be ended, told memory is short. Leaving the screen
// stops the game clock, holds the audio and writes the preferences; game
// code hears of each change through the events below (the saves flush on
// Flushing, the play screen pauses on Foregrounded).
class AppLifecycle {
 public:
  enum class Change { None, Background, Foreground, Terminate, LowMemory };

  // Applies what a window or system event means for the game's life and
  // says which change it was (None for every other event, and for a second
  // "background" while already away).
  static Change Handle(const SDL_Event& event);

  static void EnterBackground();
  static void EnterForeground();
  // The system is about to end the process: pending saves are written.
  static void Terminate();
  static void LowMemory();
  static bool InBackground();

  // After the clock and audio stopped.
  static Event<>& Backgrounded();
  // After the clock and audio went on.
  static Event<>& Foregrounded();
  // Pending saves must reach the disk now (entering the background, or
  // termination): the process may be killed without another word.
  static Event<>& Flushing();
  // Memory is short: release what can be made again (the host drops its
  // textures).
  static Event<>& LowOnMemory();

  // Back in the foreground with the clock and audio running; listeners kept.
  static void Reset();
};

}  // namespace engine
