#pragma once
#include <functional>

#include "engine/geometry/Geometry.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Node;

// Turns pointer events in canvas units into clicks and drags on the tree
// under `root`. The hit node is the topmost active raycast target under the
// pointer: later siblings lie above earlier ones (so later panel layers lie
// above earlier ones), touches outside a scroll view's viewport miss its
// content, and a TouchThroughRect lets touches inside its hole fall through.
// A click fires on release when the release hits the same clicking widget
// the press did; a drag begins once the pointer moved kDragThreshold units,
// goes to the nearest widget that takes drags and cancels the click.
class InputDispatcher {
 public:
  static constexpr float kDragThreshold = 10.0f;

  explicit InputDispatcher(Node& root) : root_(&root) {}
  // Points the dispatcher at another tree (drops a press in progress).
  void SetRoot(Node& root) {
    PointerCancel();
    root_ = &root;
  }

  void PointerDown(Vec2 canvasPoint);
  void PointerMove(Vec2 canvasPoint);
  void PointerUp(Vec2 canvasPoint);
  // A lost pointer (window left, touch cancelled): ends a drag, no click.
  void PointerCancel();
  // The back key; true when a handler took it.
  bool Back();
  // Who handles the back key (the panel service installs itself).
  void SetBackHandler(std::function<bool()> handler) { backHandler_ = std::move(handler); }

  // The topmost raycast target under a canvas point, or null.
  Node* HitTest(Vec2 canvasPoint) const;
  static Node* HitTest(Node& root, Vec2 canvasPoint);
  bool IsPressed() const { return pressed_; }
  bool IsDragging() const { return dragging_; }

 private:
  Node* root_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool clickAllowed_ = false;
  Vec2 pressPosition_{};
  Vec2 lastPosition_{};
  NodeRef pressNode_;  // the widget that takes the click
  NodeRef dragNode_;   // the widget that takes drags
  std::function<bool()> backHandler_;
};

}  // namespace engine
