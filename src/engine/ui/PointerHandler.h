#pragma once
#include "engine/geometry/Geometry.h"

namespace engine {

// A pointer (mouse or finger) in canvas units.
struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the previous event
};

// Widgets that react to the pointer implement this beside Component. Input
// dispatch sends a click to the nearest node, from the hit node up, whose
// handler takes clicks, and drags to the nearest one that takes drags.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool TakesClicks() const { return false; }
  virtual bool TakesDrags() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // delta: the movement since the press (the threshold distance).
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
