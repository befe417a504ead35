#include "decoration/BuildImage.h"

#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

void BuildImage::Setup(int piece, std::function<void(engine::Node&)> onDrop, std::function<void()> onPickUp) {
  piece_ = piece;
  onDrop_ = std::move(onDrop);
  onPickUp_ = std::move(onPickUp);
  home_ = GetNode().LocalPosition();
}

bool BuildImage::LandsOn(const engine::Node& piece, const engine::Node& slot) {
  const engine::Vec2 t = slot.WorldPosition();
  const engine::Vec2 p = piece.WorldPosition();
  return std::fabs(t.x - p.x) < kSnapDistance && std::fabs(t.y - p.y) < kSnapDistance;
}

void BuildImage::Refuse() {
  engine::Node& piece = GetNode();
  engine::AudioService::Instance().PlaySound("itemMove");
  engine::Tweens::Scale(piece, 2.0f, 0.25)->SetEase(engine::Ease::OutBounce);
  engine::Tweens::LocalMove(piece, home_, 0.25)->SetEase(engine::Ease::OutQuad);
}

void BuildImage::OnBeginDrag(const engine::PointerEvent& e) {
  engine::Node& node = GetNode();
  engine::AudioService::Instance().PlaySound("itemSelect");
  onPickUp_();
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
  // The drop is the view's once the turn back ends, if the piece is still there.
  engine::Tweens::RotateZ(node, -15.0f, 0.1)->OnComplete([self, drop = onDrop_] {
    if (self) drop(*self);
  });
}

}  // namespace stowlark
