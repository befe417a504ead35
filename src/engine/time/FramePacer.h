#pragma once

namespace engine {

// Holds a window's frames to a rate: each frame starts a period after the
// one before, the rest slept off. A renderer's vsync is trusted only once
// presents are seen to block: a software renderer may claim it and return
// at once, and a loop that trusted it would draw as fast as it can.
// Times are seconds on any steady clock.
class FramePacer {
 public:
  // Seconds per frame: the target rate, or the display's when it is lower.
  void SetRate(int targetFps, int displayHz);
  double Period() const { return period_; }
  // Whether the renderer claims its presents wait for the display.
  void SetVsyncClaimed(bool claimed) { claimed_ = claimed; }
  // A present took `seconds`.
  void Presented(double seconds);
  // Vsync claimed and presents seen to block for a good part of a period.
  bool VsyncBlocks() const;
  // The frame that began at `start` ended at `now`: how long to wait before
  // the next one begins. A frame that began more than a period late starts
  // the schedule again, instead of hurrying the next frames to catch up.
  double RestAfter(double start, double now);

 private:
  double period_ = 1.0 / 60.0;
  bool claimed_ = false;
  double presentAverage_ = 0;  // seconds, decaying average
  int presents_ = 0;
  double due_ = -1;  // when the frame that ran was due; negative: not known
};

}  // namespace engine
