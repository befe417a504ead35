/*
 * Scrolls by moving the content node and comparing its canvas bounding box with the viewport's.
 * The normalised position is worked out from those boxes on each call instead of being stored. The
 * setters and ScrollBy move the content first and then report the resulting position to listeners.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/ui/Node.h"

namespace engine {

Node* ScrollView::Viewport() const {
  if (Node* v = viewport.Get()) return v;
  return &GetNode();
}

Rect ScrollView::ViewportClipRect() const { return Viewport()->WorldRect(); }

float ScrollView::HorizontalNormalizedPosition() const {
  Node* c = content.Get();
  if (!c) return 0;
  const Rect vp = ViewportClipRect(), ct = c->WorldRect();
  const float hidden = ct.w - vp.w;
  // Content 1000 wide in a 400-wide viewport hides 600; shifted 150 to the left it reads 0.25.
  // Content that fits reads 0.
  return hidden > 0 ? (vp.x - ct.x) / hidden : 0;
}

float ScrollView::VerticalNormalizedPosition() const {
  Node* c = content.Get();
  if (!c) return 0;
  const Rect vp = ViewportClipRect(), ct = c->WorldRect();
  const float hidden = ct.h - vp.h;
  return hidden > 0 ? (vp.y - ct.y) / hidden : 0;
}

void ScrollView::MoveContentWorld(Vec2 worldDelta) {
  Node* c = content.Get();
  if (!c) return;
  const Vec2 world = c->WorldPosition();
  c->SetWorldPosition(world + worldDelta);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
  Node* c = content.Get();
  if (!c) return;
  const Rect vp = ViewportClipRect(), ct = c->WorldRect();
  const float hidden = std::max(0.0f, ct.w - vp.w);
  // The target left edge minus the present one gives the distance to move.
  MoveContentWorld({vp.x - std::clamp(value, 0.0f, 1.0f) * hidden - ct.x, 0});
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
  Node* c = content.Get();
  if (!c) return;
  const Rect vp = ViewportClipRect(), ct = c->WorldRect();
  const float hidden = std::max(0.0f, ct.h - vp.h);
  MoveContentWorld({0, vp.y - std::clamp(value, 0.0f, 1.0f) * hidden - ct.y});
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollView::ScrollBy(Vec2 canvasDelta) {
  if (!content.Get() || !enabled) return;
  MoveContentWorld({horizontal ? canvasDelta.x : 0, vertical ? canvasDelta.y : 0});
  Clamp();
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

// Needs live content, which ScrollBy checks before calling.
void ScrollView::Clamp() {
  Node* c = content.Get();
  const Rect vp = ViewportClipRect(), ct = c->WorldRect();
  Vec2 fix{};
  if (ct.w <= vp.w) {
    fix.x = vp.x - ct.x;  // short content sits at the left
  } else {
    // With a viewport from 0 to 400 and content 1000 wide, the left edge may lie between -600 and
    // 0, so 50 gives a correction of -50.
    fix.x = std::clamp(ct.x, vp.x + vp.w - ct.w, vp.x) - ct.x;
  }
  if (ct.h <= vp.h) {
    fix.y = (vp.y + vp.h) - (ct.y + ct.h);  // short content sits at the top
  } else {
    fix.y = std::clamp(ct.y, vp.y + vp.h - ct.h, vp.y) - ct.y;
  }
  // An axis that is switched off keeps its position, even outside the range.
  if (!horizontal) fix.x = 0;
  if (!vertical) fix.y = 0;
  MoveContentWorld(fix);
}

}  // namespace engine
