/*
 * Keeps the drawn hole and the hole for touches together. Awake has to succeed first: without a
 * mask, Guide and Update do nothing and Catches answers false. Guide picks the shape and its
 * material, Update animates that shape and fits it to a moved target, and both renew the touch
 * hole from the shape's canvas rectangle.
 */
#include "tutorial/GuideController.h"

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/TouchThroughRect.h"

namespace stowlark {

bool GuideController::Awake(engine::Node& layer, std::shared_ptr<engine::Material> rectMaterial,
                            std::shared_ptr<engine::Material> circleMaterial) {
  layer_ = &layer;
  mask = layer.GetComponent<engine::Image>();
  if (!mask) {
    engine::Log::Error("mask 初始化失败!");
    return false;
  }
  if (!rectMaterial || !circleMaterial) {
    engine::Log::Error("材质未赋值!");
    // IsAwake tests this pointer, so a controller without materials must not keep it.
    mask = nullptr;
    return false;
  }
  rectMat = std::move(rectMaterial);
  circleMat = std::move(circleMaterial);
  if (!layer.GetComponent<engine::TouchThroughRect>()) layer.AddComponent<engine::TouchThroughRect>();
  return true;
}

void GuideController::Guide(engine::Node* targetNode, GuideType type, float scale, double timeSec,
                            TranslateType translateType, double moveTimeSec, bool children) {
  if (!mask || !layer_) return;
  target = targetNode;
  guideType = type;
  haveChildren = children;
  // The image has to draw with the same material the shape writes to, or the hole's changes would
  // not show.
  mask->material = type == GuideType::Rect ? rectMat : circleMat;
  if (type == GuideType::Rect) {
    rectGuide.Guide(*layer_, rectMat, targetNode, children, scale, timeSec, translateType, moveTimeSec);
  } else {
    circleGuide.Guide(*layer_, circleMat, targetNode, children, scale, timeSec, translateType, moveTimeSec);
  }
  UpdateTouchHole();
}

const GuideBase& GuideController::Shape() const {
  if (guideType == GuideType::Rect) return rectGuide;
  return circleGuide;
}

void GuideController::Update(double deltaSec) {
  if (!mask) return;
  GuideBase& shape = guideType == GuideType::Rect ? static_cast<GuideBase&>(rectGuide) : circleGuide;
  shape.Update(deltaSec);
  // The target may have moved (a resize, a layout change): the hole and the
  // touches it lets through follow it.
  if (shape.Refit()) UpdateTouchHole();
}

void GuideController::UpdateTouchHole() {
  // With no target the layer catches nothing: it only darkens.
  mask->raycastTarget = target.Get() != nullptr;
  if (auto* through = layer_->GetComponent<engine::TouchThroughRect>()) {
    // The rectangle is handed over directly because it may span several children. It serves the
    // circle too: a 60 by 80 frame is drawn with radius 50, but touches pass inside the 60 by 80.
    through->target = {};
    through->hole = Shape().HoleCanvasRect();
  }
}

bool GuideController::Catches(engine::Vec2 canvasPoint) const {
  // A layer that has a target but no touch filter catches touches everywhere.
  if (!mask || !mask->raycastTarget || !layer_) return false;
  auto* through = layer_->GetComponent<engine::TouchThroughRect>();
  return !(through && through->LetsThrough(canvasPoint));
}

}  // namespace stowlark
