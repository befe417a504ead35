#pragma once
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Reports drags of its node (begin, each move, end) with pointer positions
// in canvas units. A drag begins once the pointer has moved a few units
// from where it went down.
class DragHandler : public ComponentOf<DragHandler>, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "DragHandler"; }

  ActionEvent<const PointerEvent&> onPointerDown;
  ActionEvent<const PointerEvent&> onPointerUp;
  ActionEvent<const PointerEvent&> onBeginDrag;
  ActionEvent<const PointerEvent&> onDrag;
  ActionEvent<const PointerEvent&> onEndDrag;

  bool TakesDrags() const override { return enabled; }
  void OnPointerDown(const PointerEvent& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEvent& e) override { onPointerUp.Invoke(e); }
  void OnBeginDrag(const PointerEvent& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(const PointerEvent& e) override { onDrag.Invoke(e); }
  void OnEndDrag(const PointerEvent& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
