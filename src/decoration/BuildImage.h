#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/PointerHandler.h"

namespace stowlark {

// A loose decoration piece the player drags onto its place. The pick-up
// lifts it to its own size and turns it, the drop turns it back and hands it
// to Callback, which decides whether it snaps.
class BuildImage : public engine::ComponentOf<BuildImage>, public engine::PointerHandler {
 public:
  std::string_view TypeName() const override { return "BuildImage"; }

  // The piece's child index in its building.
  int Id = 0;
  std::function<void(engine::Node&)> Callback;
  // Called when a drag starts (the screen switches its outline hint off).
  std::function<void()> OnPickUp;

  bool IsFollowing() const { return following_; }

  bool TakesDrags() const override { return enabled; }
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 private:
  bool following_ = false;
  engine::TweenPtr turn_;  // the pick-up turn, stopped by the drop's
  engine::Vec2 offset_{};
};

}  // namespace stowlark
