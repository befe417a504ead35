#pragma once
#include "engine/geometry/Geometry.h"

namespace engine {

// Where the canvas lands on the render target: `area` is the canvas
// rectangle in canvas units (y up) and `scale` the pixels per unit. Canvas
// point p maps to pixel ((p.x − area.x)·scale, (area.y + area.h − p.y)·scale).
//
// A window wider than the canvas's aspect shows more than the canvas:
// `area` then starts left of 0, and `canvasWidth` says where the canvas
// itself ends, so images that span the whole canvas (backgrounds, dark
// layers) can be drawn out to the window's edges.
struct CanvasView {
  Rect area{0, 0, 720, 1560};
  float scale = 1.0f;
  float canvasWidth = 720.0f;

  // Whether the window shows room beside the canvas.
  bool HasSides() const { return area.x < -0.5f || area.x + area.w > canvasWidth + 0.5f; }

  Vec2 ToPixels(Vec2 p) const { return {(p.x - area.x) * scale, (area.y + area.h - p.y) * scale}; }
  Vec2 ToCanvas(Vec2 px) const { return {px.x / scale + area.x, area.y + area.h - px.y / scale}; }
};

}  // namespace engine
