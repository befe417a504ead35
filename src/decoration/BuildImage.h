#pragma once
#include <functional>
#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/PointerHandler.h"

namespace stowlark {

// A loose decoration piece the player drags onto its place. The pick-up
// lifts it to its own size and turns it, the drop turns it back and hands it
// to the view, which decides whether it snaps.
class BuildImage : public engine::ComponentOf<BuildImage>, public engine::PointerHandler {
 public:
  // How far (canvas units, on each axis) a drop may land from its slot.
  static constexpr float kSnapDistance = 50.0f;

  std::string_view TypeName() const override { return "BuildImage"; }

  // The piece's number in its building (its slot), what a drop does and
  // what a pick-up does first (the view switches its outline hint off).
  // Where the piece is now is where a refused drop sends it back.
  void Setup(int piece, std::function<void(engine::Node&)> onDrop, std::function<void()> onPickUp);
  int Piece() const { return piece_; }
  bool IsFollowing() const { return following_; }

  // Whether `piece` lies within the snapping square around `slot`.
  static bool LandsOn(const engine::Node& piece, const engine::Node& slot);
  // A refused drop: the piece flies back to where it was made, grown back
  // to its loose size.
  void Refuse();

  bool TakesDrags() const override { return enabled; }
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 private:
  int piece_ = 0;
  std::function<void(engine::Node&)> onDrop_ = [](engine::Node&) {};
  std::function<void()> onPickUp_ = [] {};
  bool following_ = false;
  engine::TweenPtr turn_;  // the pick-up turn, stopped by the drop's
  engine::Vec2 offset_{};
  engine::Vec2 home_{};
};

}  // namespace stowlark
