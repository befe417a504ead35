#pragma once

namespace engine {

// One frame of game logic without rendering. The window application and
// the headless host dispatch input first, call Step, then render:
//   advance game time → first activations of panels → FrameEvent::Send(dt) → scheduler → tweens and
//   animators → layout (grids) → deferred panel closes → destroy queue.
class Frame {
 public:
  // Does nothing while Time is paused.
  static void Step(double deltaSec);
  // True while Step runs (a nested Step is refused).
  static bool IsStepping();
};

}  // namespace engine
