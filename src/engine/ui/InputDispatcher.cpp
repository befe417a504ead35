/*
 * Tracks one press from down to up or cancel and routes it to widgets. PointerDown hit-tests once
 * and fixes two targets, the nearest ancestor-or-self that takes clicks and the nearest that takes
 * drags. PointerMove turns the press into a drag past the threshold, and PointerUp ends it as
 * either a drag or a click. Moves and releases without a press are ignored.
 */
#include "engine/ui/InputDispatcher.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchThroughRect.h"

namespace engine {

namespace {

bool IsRaycastTarget(const Node& node) {
  if (auto* image = node.GetComponent<Image>(); image && image->enabled && image->raycastTarget) return true;
  if (auto* text = node.GetComponent<Text>(); text && text->enabled && text->raycastTarget) return true;
  return false;
}

// Depth first, last child first, and the node itself after its children, since they lie above it.
// Children are tried even when the point is outside this node's own rectangle.
Node* Hit(Node& node, Vec2 p) {
  if (!node.ActiveSelf()) return nullptr;
  bool descend = true;
  if (auto* scroll = node.GetComponent<ScrollView>(); scroll && scroll->enabled)
    descend = scroll->ViewportClipRect().Contains(p);
  if (descend) {
    const auto& children = node.Children();
    for (size_t i = children.size(); i-- > 0;)
      if (Node* found = Hit(*children[i], p)) return found;
  }
  if (!IsRaycastTarget(node) || !node.ContainsWorldPoint(p)) return nullptr;
  if (auto* through = node.GetComponent<TouchThroughRect>(); through && through->LetsThrough(p)) return nullptr;
  return &node;
}

// Takes the first enabled match in component order. A disabled handler is passed over, so
// NearestWith goes on to the parents.
PointerHandler* HandlerOf(Node* node, bool clicks) {
  if (!node) return nullptr;
  for (auto& c : node->Components()) {
    if (!c->enabled) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (clicks ? h->TakesClicks() : h->TakesDrags()))
      return h;
  }
  return nullptr;
}

Node* NearestWith(Node* from, bool clicks) {
  for (Node* n = from; n; n = n->Parent())
    if (HandlerOf(n, clicks)) return n;
  return nullptr;
}

}  // namespace

Node* InputDispatcher::HitTest(Node& root, Vec2 canvasPoint) {
  if (!root.ActiveInHierarchy()) return nullptr;
  Node::TraversalGuard guard;
  return Hit(root, canvasPoint);
}

Node* InputDispatcher::HitTest(Vec2 canvasPoint) const { return HitTest(*root_, canvasPoint); }

void InputDispatcher::PointerDown(Vec2 p) {
  // A second press without a release first closes the old one, so its widgets do not stay pressed.
  if (pressed_) PointerCancel();
  Node* hit = HitTest(p);
  pressed_ = true;
  dragging_ = false;
  clickAllowed_ = true;
  pressPosition_ = lastPosition_ = p;
  pressNode_ = NearestWith(hit, true);
  dragNode_ = NearestWith(hit, false);
  // A press anywhere but on the focused field ends its editing.
  if (InputField* focused = InputField::Focused(); focused && &focused->GetNode() != pressNode_.Get()) focused->Unfocus();
  const PointerEvent e{p, p, {}};
  if (auto* h = HandlerOf(pressNode_.Get(), true)) h->OnPointerDown(e);
  if (dragNode_.Get() != pressNode_.Get())
    if (auto* h = HandlerOf(dragNode_.Get(), false)) h->OnPointerDown(e);
}

void InputDispatcher::PointerMove(Vec2 p) {
  if (!pressed_) return;
  const PointerEvent e{p, pressPosition_, p - lastPosition_};
  lastPosition_ = p;
  if (!dragging_) {
    // The targets stay as they were at the press, and small jitter below the threshold leaves the
    // click possible.
    if ((p - pressPosition_).Length() < kDragThreshold) return;
    PointerHandler* h = HandlerOf(dragNode_.Get(), false);
    if (!h) return;  // nothing to drag: the press may still click
    dragging_ = true;
    clickAllowed_ = false;
    // A button inside a dragged area is let go here; it hears OnPointerUp again at the release.
    if (auto* b = HandlerOf(pressNode_.Get(), true); b && pressNode_.Get() != dragNode_.Get()) b->OnPointerUp(e);
    // The first delta covers the whole way from the press: moves to 6 and then 12 units report 12,
    // so the distance before the threshold is not lost.
    h->OnBeginDrag({p, pressPosition_, p - pressPosition_});
    return;
  }
  if (auto* h = HandlerOf(dragNode_.Get(), false)) h->OnDrag(e);
}

void InputDispatcher::PointerUp(Vec2 p) {
  if (!pressed_) return;
  // A release at a new position counts as a move first, so a quick swipe with no moves between
  // still becomes a drag and not a click.
  if (p != lastPosition_) PointerMove(p);
  pressed_ = false;
  const PointerEvent e{p, pressPosition_, p - lastPosition_};
  PointerHandler* clickHandler = HandlerOf(pressNode_.Get(), true);
  if (clickHandler) clickHandler->OnPointerUp(e);
  if (dragNode_.Get() != pressNode_.Get())
    if (auto* h = HandlerOf(dragNode_.Get(), false)) h->OnPointerUp(e);
  if (dragging_) {
    dragging_ = false;
    if (auto* h = HandlerOf(dragNode_.Get(), false)) h->OnEndDrag(e);
  } else if (clickAllowed_ && clickHandler && NearestWith(HitTest(p), true) == pressNode_.Get()) {
    // Reached only if a fresh hit test at the release point leads back to the pressed widget;
    // sliding off it gives no click.
    clickHandler->OnPointerClick(e);
  }
  pressNode_ = {};
  dragNode_ = {};
}

void InputDispatcher::PointerCancel() {
  if (!pressed_) return;
  // Cleared before the callbacks, so a cancel made from inside one returns at once.
  pressed_ = false;
  const PointerEvent e{lastPosition_, pressPosition_, {}};
  if (auto* h = HandlerOf(pressNode_.Get(), true)) h->OnPointerUp(e);
  if (dragging_)
    if (auto* h = HandlerOf(dragNode_.Get(), false)) h->OnEndDrag(e);
  dragging_ = false;
  pressNode_ = {};
  dragNode_ = {};
}

// Without a handler the key is reported as not taken.
bool InputDispatcher::Back() { return backHandler_ ? backHandler_() : false; }

}  // namespace engine
