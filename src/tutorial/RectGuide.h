#pragma once
#include "tutorial/GuideBase.h"

namespace stowlark {

// A rectangular hole: "_SliderX" × "_SliderY" half extents around "_Center".
class RectGuide : public GuideBase {
 public:
  using GuideBase::Guide;
  void Guide(engine::Node& layer, std::shared_ptr<engine::Material> material, engine::Node* target, bool haveChildren,
             float scale, double timeSec, TranslateType translateType, double moveTimeSec) override;
  void Update(double deltaSec) override;

 protected:
  void OnRefit() override;

 public:

  float width = 0, height = 0;            // half extents
  float scaleWidth = 0, scaleHeight = 0;  // half extents at the start of the shrink
};

}  // namespace stowlark
