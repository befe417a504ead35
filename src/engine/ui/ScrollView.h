#pragma once
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A content node moved by dragging inside a viewport that clips it. The
// renderer clips the subtree of the viewport to ViewportClipRect() and hit
// testing ignores touches outside it. Normalised positions: horizontal 0 =
// content's left edge at the viewport's left, 1 = right edges together;
// vertical 0 = bottom edges together, 1 = top edges together.
class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "ScrollView"; }

  NodeRef content;
  NodeRef viewport;  // this node when empty
  bool horizontal = true;
  bool vertical = true;
  ActionEvent<Vec2> onValueChanged;  // the normalised position

  Node* Viewport() const;
  // The viewport's rectangle in canvas units.
  Rect ViewportClipRect() const;
  float HorizontalNormalizedPosition() const;
  float VerticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  // Moves the content by a canvas-unit offset along the enabled axes and
  // keeps it inside the scroll range.
  void ScrollBy(Vec2 canvasDelta);

  void RemapRefs(const RefMap& map) override {
    content = map(content);
    viewport = map(viewport);
  }
  bool TakesDrags() const override { return enabled; }
  // The content follows the finger from where it went down.
  void OnBeginDrag(const PointerEvent& e) override { ScrollBy(e.delta); }
  void OnDrag(const PointerEvent& e) override { ScrollBy(e.delta); }

 private:
  void MoveContentWorld(Vec2 worldDelta);
  void Clamp();
};

}  // namespace engine
