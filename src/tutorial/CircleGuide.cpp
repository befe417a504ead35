/*
 * Adds a radius to the shared hole, chosen so the circle passes through the framed corners, and
 * shrinks it linearly from a larger start. The base must frame the target first, since the radius
 * comes from the corners it leaves.
 */
#include "tutorial/CircleGuide.h"

#include <algorithm>
#include <cmath>

namespace stowlark {

using engine::Vec2;

void CircleGuide::Guide(engine::Node& layer, std::shared_ptr<engine::Material> mat, engine::Node* targetNode,
                        bool haveChildren, float scale, double timeSec, TranslateType translateType,
                        double moveTimeSec) {
  GuideBase::Guide(layer, std::move(mat), targetNode, haveChildren, translateType, moveTimeSec);
  const Vec2 half = HalfExtents();
  // Half extents of 30 by 40 give 50; with a scale of 2 the shrink starts at 100 and stands at 75
  // halfway.
  r = std::sqrt(half.x * half.x + half.y * half.y);
  scaleR = r * scale;
  scaleTimer = 0;
  scaleTime = timeSec;
  isScaling = timeSec > 0;
  if (material) material->SetFloat("_Slider", isScaling ? scaleR : r);
}

void CircleGuide::Update(double deltaSec) {
  GuideBase::Update(deltaSec);
  if (!isScaling) return;
  scaleTimer = std::min(scaleTime, scaleTimer + deltaSec);
  const float t = float(scaleTimer / scaleTime);
  if (material) material->SetFloat("_Slider", t >= 1 ? r : scaleR + (r - scaleR) * t);
  if (t >= 1) isScaling = false;
}

void CircleGuide::OnRefit() {
  const Vec2 half = HalfExtents();
  // A shrink under way ends on the new size.
  r = std::sqrt(half.x * half.x + half.y * half.y);
  // With no shrink running, nothing else would write the new radius.
  if (!isScaling && material) material->SetFloat("_Slider", r);
}

}  // namespace stowlark
