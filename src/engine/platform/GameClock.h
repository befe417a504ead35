#pragma once

namespace engine {

// Game time in seconds since start, advanced by the frame loop (or a test).
// Lives here, below the SDL layer, so the rules can read it without a screen.
class GameClock {
 public:
  static double Now() { return Ref(); }
  static void Advance(double deltaSec) { Ref() += deltaSec; }
  static void Set(double nowSec) { Ref() = nowSec; }

 private:
  static double& Ref() {
    static double now = 0.0;
    return now;
  }
};

}  // namespace engine
