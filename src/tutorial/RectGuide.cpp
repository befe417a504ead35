/*
 * Sizes the rectangular hole through two material values. Guide sets the framed size and an
 * enlarged starting size, Update shrinks from one to the other, and OnRefit changes the framed
 * size.
 */
#include "tutorial/RectGuide.h"

#include <algorithm>

namespace stowlark {

using engine::Vec2;

void RectGuide::Guide(engine::Node& layer, std::shared_ptr<engine::Material> mat, engine::Node* targetNode,
                      bool haveChildren, float scale, double timeSec, TranslateType translateType,
                      double moveTimeSec) {
  GuideBase::Guide(layer, std::move(mat), targetNode, haveChildren, translateType, moveTimeSec);
  const Vec2 half = HalfExtents();
  width = half.x;
  height = half.y;
  scaleWidth = width * scale;
  scaleHeight = height * scale;
  scaleTimer = 0;
  scaleTime = timeSec;
  // A time of zero skips the shrink, which also keeps Update from dividing by zero.
  isScaling = timeSec > 0;
  if (!material) return;
  material->SetFloat("_SliderX", isScaling ? scaleWidth : width);
  material->SetFloat("_SliderY", isScaling ? scaleHeight : height);
}

void RectGuide::Update(double deltaSec) {
  GuideBase::Update(deltaSec);
  if (!isScaling) return;
  scaleTimer = std::min(scaleTime, scaleTimer + deltaSec);
  const float t = float(scaleTimer / scaleTime);
  // With width 100, scale 3 and 0.5 s, the value starts at 300 and is 300 - 200 * 0.5 = 200 after
  // 0.25 s.
  if (material) {
    // Ends exactly on the framed size, whatever the frame steps.
    material->SetFloat("_SliderX", t >= 1 ? width : scaleWidth + (width - scaleWidth) * t);
    material->SetFloat("_SliderY", t >= 1 ? height : scaleHeight + (height - scaleHeight) * t);
  }
  if (t >= 1) isScaling = false;
}

void RectGuide::OnRefit() {
  const Vec2 half = HalfExtents();
  // A shrink under way ends on the new size.
  width = half.x;
  height = half.y;
  // While shrinking, the next Update writes the values from the new size.
  if (isScaling || !material) return;
  material->SetFloat("_SliderX", width);
  material->SetFloat("_SliderY", height);
}

}  // namespace stowlark
