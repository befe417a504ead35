/*
 * Resolves the hole and tests points against it; a target that was set but is gone gives an empty
 * hole, not the fallback `hole`.
 */
#include "engine/ui/TouchThroughRect.h"

#include "engine/ui/Node.h"

namespace engine {

Rect TouchThroughRect::HoleRect() const {
  if (target.WasSet()) {
    Node* t = target.Get();
    return t ? t->WorldRect() : Rect{};
  }
  return hole;
}

bool TouchThroughRect::LetsThrough(Vec2 canvasPoint) const {
  if (!enabled) return false;
  const Rect r = HoleRect();
  return r.w > 0 && r.h > 0 && r.Contains(canvasPoint);
}

}  // namespace engine
