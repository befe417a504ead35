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
  };
  static Data& State() {
    static Data data;
    return data;
  }
};

}  // namespace engine
