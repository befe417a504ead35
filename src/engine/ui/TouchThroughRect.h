#pragma once
#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/NodeRef.h"

namespace engine {

// A hole in a touch-blocking node (the tutorial mask): touches inside the
// hole pass to whatever lies below, touches elsewhere stop at the node.
// The hole is the canvas rectangle of `target` when set, else `hole`.
class TouchThroughRect : public ComponentOf<TouchThroughRect> {
 public:
  std::string_view TypeName() const override { return "TouchThroughRect"; }

  NodeRef target;
  Rect hole{};  // canvas units

  void RemapRefs(const RefMap& map) override { target = map(target); }
  // The hole in canvas units (empty when the target is gone).
  Rect HoleRect() const;
  bool LetsThrough(Vec2 canvasPoint) const;
};

}  // namespace engine
