#pragma once
#include "engine/ui/Geometry.h"

namespace engine {

// The mapping between window pixels and canvas units. The reference
// resolution 720 × 1560 is matched on width: the canvas is always 720
// units wide and as tall as the window's aspect makes it (taller windows
// give a taller canvas). Pixels have y down; canvas units have y up.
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
  Vec2 ScreenToCanvas(Vec2 pixel) const { return {pixel.x / scale_, size_.y - pixel.y / scale_}; }
  Vec2 CanvasToScreen(Vec2 unit) const { return {unit.x * scale_, (size_.y - unit.y) * scale_}; }

 private:
  int widthPx_ = 720;
  int heightPx_ = 1560;
  float scale_ = 1.0f;
  Vec2 size_ = kReferenceSize;
};

}  // namespace engine
