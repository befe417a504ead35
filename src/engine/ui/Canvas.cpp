#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::SetScreenSize(int widthPx, int heightPx) {
  widthPx_ = widthPx > 0 ? widthPx : 1;
  heightPx_ = heightPx > 0 ? heightPx : 1;
  scale_ = static_cast<float>(widthPx_) / kReferenceSize.x;
  size_ = {kReferenceSize.x, static_cast<float>(heightPx_) / scale_};
}

}  // namespace engine
