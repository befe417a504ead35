#pragma once
#include <cstdint>

#include "engine/platform/GameClock.h"

namespace engine {

// Game time as the frame loop advances it.
class Time {
 public:
  // Seconds of game time since start (the GameClock).
  static double Now() { return GameClock::Now(); }
  // The duration of the current frame in seconds.
  static float DeltaTime() { return State().delta; }
  // Frames stepped so far.
  static uint64_t FrameCount() { return State().frames; }
  // Stops game time while the game is away (minimised, in the background):
  // frames do not step until Resume. The frame that ends the pause counts no
  // longer than the frame before it, so the time away is not made up.
  static void Pause() { State().paused = true; }
  static void Resume() {
    if (State().paused) State().resumed = true;
    State().paused = false;
  }
  static bool IsPaused() { return State().paused; }
  // The duration the next frame may count: `deltaSec`, or after a pause at
  // most the last frame's. Called by Frame::Step.
  static double TakeFrameDelta(double deltaSec) {
    if (!State().resumed) return deltaSec;
    State().resumed = false;
    return deltaSec < State().delta ? deltaSec : State().delta;
  }
  // Called by Frame::Step at the start of a frame.
  static void BeginFrame(double deltaSec) {
    GameClock::Advance(deltaSec);
    State().delta = static_cast<float>(deltaSec);
    ++State().frames;
  }

 private:
  struct Data {
    float delta = 0.0f;
    uint64_t frames = 0;
    bool paused = false;
    bool resumed = false;
  };
  static Data& State() {
    static Data data;
    return data;
  }
};

}  // namespace engine
