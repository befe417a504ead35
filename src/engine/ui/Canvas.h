#pragma once
#include "engine/geometry/Geometry.h"

namespace engine {

// The mapping between window pixels and canvas units. The canvas is always
// 720 units wide. A portrait window (as tall as the reference 720 × 1560 or
// taller) is matched on width: the canvas is as tall as the window's aspect
// makes it. A wider or shorter window is matched on height: the canvas is
// 720 × 1560, centred, and the window shows room on both sides. Pixels
// have y down; canvas units have y up.
class Canvas {
 public:
  static constexpr Vec2 kReferenceSize{720.0f, 1560.0f};

  // Sets the window's drawable size in pixels.
  void SetScreenSize(int widthPx, int heightPx);
  // Pixels per canvas unit.
  float ScaleFactor() const { return scale_; }
  // The canvas size in units (width 720).
  Vec2 Size() const { return size_; }
  int ScreenWidth() const { return widthPx_; }
  int ScreenHeight() const { return heightPx_; }
  // The part of the canvas plane the window shows, in canvas units: the
  // canvas itself, plus the room beside it in a wide window.
  Rect VisibleArea() const { return {-sideUnits_, 0, size_.x + 2 * sideUnits_, size_.y}; }
  Vec2 ScreenToCanvas(Vec2 pixel) const { return {pixel.x / scale_ - sideUnits_, size_.y - pixel.y / scale_}; }
  Vec2 CanvasToScreen(Vec2 unit) const { return {(unit.x + sideUnits_) * scale_, (size_.y - unit.y) * scale_}; }

 private:
  int widthPx_ = 720;
  int heightPx_ = 1560;
  float scale_ = 1.0f;
  Vec2 size_ = kReferenceSize;
  float sideUnits_ = 0.0f;  // room left and right of the canvas
};

}  // namespace engine
