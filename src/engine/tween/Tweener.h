#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// One property changing over time. `capture` reads the start value when the
// tween first begins (after its delay, or when its place in a sequence is
// reached); `apply` shows the eased progress (0..1, beyond for overshooting
// eases). A tweener bound to a node does nothing once the node is gone.
class Tweener : public Tween {
 public:
  using Capture = std::function<void()>;
  using Apply = std::function<void(double progress)>;

  Tweener(double durationSec, NodeRef target, Capture capture, Apply apply);

  double LoopDuration() const override { return duration_; }

 protected:
  void Begin() override;
  void Render(double from, double to) override;

 private:
  double duration_;
  Capture capture_;
  Apply apply_;
};

}  // namespace engine
