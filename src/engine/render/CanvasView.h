#pragma once
#include "engine/ui/Geometry.h"

namespace engine {

// Where the canvas lands on the render target: `area` is the canvas
// rectangle in canvas units (y up) and `scale` the pixels per unit. Canvas
// point p maps to pixel ((p.x − area.x)·scale, (area.y + area.h − p.y)·scale).
struct CanvasView {
  Rect area{0, 0, 720, 1560};
  float scale = 1.0f;

  Vec2 ToPixels(Vec2 p) const { return {(p.x - area.x) * scale, (area.y + area.h - p.y) * scale}; }
  Vec2 ToCanvas(Vec2 px) const { return {px.x / scale + area.x, area.y + area.h - px.y / scale}; }
};

}  // namespace engine
