#pragma once
#include "tutorial/GuideBase.h"

namespace stowlark {

// A round hole: radius "_Slider" (half the framed diagonal) around "_Center".
class CircleGuide : public GuideBase {
 public:
  using GuideBase::Guide;
  void Guide(engine::Node& layer, std::shared_ptr<engine::Material> material, engine::Node* target, bool haveChildren,
             float scale, double timeSec, TranslateType translateType, double moveTimeSec) override;
  void Update(double deltaSec) override;

 protected:
  void OnRefit() override;

 public:

  float r = 0;
  float scaleR = 0;
};

}  // namespace stowlark
