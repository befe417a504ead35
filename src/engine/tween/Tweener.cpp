/*
 * Divides the eased loop position by the duration to get the progress that apply_ receives; a
 * zero-length tweener passes 1 and so shows its end value at once.
 */
#include "engine/tween/Tweener.h"

namespace engine {

Tweener::Tweener(double durationSec, NodeRef target, Capture capture, Apply apply)
    : duration_(durationSec > 0 ? durationSec : 0), capture_(std::move(capture)), apply_(std::move(apply)) {
  BindTarget(target);
}

void Tweener::Begin() {
  if (HasDeadTarget()) return;
  if (capture_) capture_();
}

void Tweener::Render(double /*from*/, double to) {
  if (HasDeadTarget() || !apply_) return;
  apply_(duration_ > 0 ? to / duration_ : 1.0);
}

}  // namespace engine
