/*
 * Derives scale, canvas size and side room together, so pixel and unit conversions agree.
 */
#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::SetScreenSize(int widthPx, int heightPx) {
  widthPx_ = widthPx > 0 ? widthPx : 1;
  heightPx_ = heightPx > 0 ? heightPx : 1;
  const float w = static_cast<float>(widthPx_), h = static_cast<float>(heightPx_);
  // Cross-multiplied aspect test: 1560 × 1560 pixels gives scale 1 and (1560 - 720) / 2 = 420 side
  // units.
  if (w * kReferenceSize.y > h * kReferenceSize.x) {
    // Wider than the reference: the whole canvas, centred.
    scale_ = h / kReferenceSize.y;
    size_ = kReferenceSize;
    sideUnits_ = (w / scale_ - kReferenceSize.x) * 0.5f;
  } else {
    scale_ = w / kReferenceSize.x;
    size_ = {kReferenceSize.x, h / scale_};
    sideUnits_ = 0.0f;
  }
}

}  // namespace engine
