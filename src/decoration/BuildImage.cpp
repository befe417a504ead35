#include "decoration/BuildImage.h"

#include "engine/audio/AudioService.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

void BuildImage::OnBeginDrag(const engine::PointerEvent& e) {
  engine::Node& node = GetNode();
  engine::AudioService::Instance().PlaySound("itemSelect");
  if (OnPickUp) OnPickUp();
  // Whatever still grows or turns it (its appearance, a failed drop) stops.
  engine::TweenManager::Instance().KillTarget(&node);
  engine::Tweens::Scale(node, 1.0f, 0.25)->SetEase(engine::Ease::OutBounce);
  following_ = true;
  // Held where the finger first touched it, so the drop lands where the
  // finger lifts.
  offset_ = e.pressPosition - node.WorldPosition();
  turn_ = engine::Tweens::RotateZ(node, node.localRotationZ + 15.0f, 0.2);
  OnDrag(e);
}

void BuildImage::OnDrag(const engine::PointerEvent& e) {
  if (!following_) return;
  GetNode().SetWorldPosition(e.position - offset_);
}

void BuildImage::OnEndDrag(const engine::PointerEvent& e) {
  OnDrag(e);
  following_ = false;
  engine::Node& node = GetNode();
  if (turn_) turn_->Kill();
  engine::NodeRef self(&node);
  auto callback = Callback;
  engine::Tweens::RotateZ(node, -15.0f, 0.1)->OnComplete([self, callback] {
    if (self && callback) callback(*self);
  });
}

}  // namespace stowlark
