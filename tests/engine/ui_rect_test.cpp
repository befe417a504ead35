/*
 * Checks how anchors, pivot, offset and size become a rectangle on the canvas, and how scale and
 * rotation pass from parent to child. Each test builds nodes under a canvas whose lower-left
 * corner is the origin, so world values can be worked out by hand; y grows upwards. The later
 * tests go the other way, from a world position back to local fields, and change the parent or its
 * size under a node.
 */
#include <gtest/gtest.h>

#include "engine/ui/Node.h"

namespace engine {
namespace {

// Rotations and inverse transforms leave rounding errors in floats, so results are compared within
// a thousandth of a unit.
constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// A canvas of 720 × 1560 with its lower-left corner at the origin.
std::unique_ptr<Node> CanvasRoot() {
  auto canvas = Node::Create("canvas");
  canvas->anchorMin = canvas->anchorMax = {0, 0};
  canvas->pivot = {0, 0};
  canvas->sizeDelta = {720, 1560};
  return canvas;
}

TEST(NodeRect, AnchorsPivotAndSizeGiveTheWorldRectangle) {
  auto canvas = CanvasRoot();
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 755, 100, 50}},
      {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1480, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 680, 1460}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1360, 720, 200}},
  };
  for (auto& tc : cases) {
    Node* n = canvas->CreateChild(tc.name);
    n->anchorMin = tc.anchorMin;
    n->anchorMax = tc.anchorMax;
    n->pivot = tc.pivot;
    n->anchoredPosition = tc.pos;
    n->sizeDelta = tc.size;
    const Rect r = n->WorldRect();
    EXPECT_NEAR(r.x, tc.expected.x, kEps) << tc.name;
    EXPECT_NEAR(r.y, tc.expected.y, kEps) << tc.name;
    EXPECT_NEAR(r.w, tc.expected.w, kEps) << tc.name;
    EXPECT_NEAR(r.h, tc.expected.h, kEps) << tc.name;
  }
}

TEST(NodeRect, ScaleAndRotationOfParentsCarryToChildren) {
  auto canvas = CanvasRoot();
  Node* parent = canvas->CreateChild("parent");
  parent->anchoredPosition = {0, 0};  // pivot at the canvas centre (360, 780)
  parent->localScale = {2, 2};
  parent->localRotationZ = 90;
  Node* child = parent->CreateChild("child");
  child->anchoredPosition = {10, 0};
  child->sizeDelta = {10, 20};
  // (10, 0) scaled by 2 and turned by 90° lands 20 units above the centre.
  ExpectNear(child->WorldPosition(), {360, 800}, "world position");
  EXPECT_FLOAT_EQ(child->WorldRotationZ(), 90);
  ExpectNear(child->WorldScale(), {2, 2}, "world scale");
  // WorldRect() gives the upright box around the turned node, here 340..380 × 790..810.
  const Rect r = child->WorldRect();  // 10 × 20 turned and doubled: 40 × 20
  EXPECT_NEAR(r.w, 40, kEps);
  EXPECT_NEAR(r.h, 20, kEps);
  // The two points tell the turned shape from an unturned one, which would cover 350..370 ×
  // 780..820: it would miss the first point and hold the second.
  EXPECT_TRUE(child->ContainsWorldPoint({345, 800}));
  EXPECT_FALSE(child->ContainsWorldPoint({360, 815}));
}

TEST(NodeRect, WorldAndLocalConversionsRoundTrip) {
  auto canvas = CanvasRoot();
  Node* panel = canvas->CreateChild("panel");
  panel->anchorMin = panel->anchorMax = {0, 1};
  panel->anchoredPosition = {100, -200};
  panel->localScale = {0.5f, 0.5f};
  Node* item = panel->CreateChild("item");
  item->anchorMin = item->anchorMax = {1, 0};
  // The anchor is the panel's lower-right corner and the panel has half scale, so the setter has
  // to undo both to find the anchored position.
  item->SetWorldPosition({400, 300});
  ExpectNear(item->WorldPosition(), {400, 300}, "set world");
  // This computes the position without moving the node.
  ExpectNear(item->AnchoredPositionForWorld({400, 300}), item->anchoredPosition, "anchored for world");
  ExpectNear(panel->InverseTransformPoint(panel->TransformPoint({7, -3})), {7, -3}, "inverse");
  item->SetLocalPosition({5, 6});
  ExpectNear(item->LocalPosition(), {5, 6}, "set local");
}

TEST(NodeRect, SetParentKeepsWorldPlacementWhenAsked) {
  auto canvas = CanvasRoot();
  Node* a = canvas->CreateChild("a");
  a->anchoredPosition = {-100, 0};
  a->localScale = {2, 2};
  Node* b = canvas->CreateChild("b");
  b->anchoredPosition = {100, 50};
  b->localRotationZ = 30;
  Node* item = a->CreateChild("item");
  item->anchoredPosition = {10, 10};
  const Vec2 world = item->WorldPosition();
  // With true the local fields are worked out anew: b has no scale of its own, so the item takes
  // over a's factor of 2, and it turns back by b's 30 degrees.
  ASSERT_TRUE(item->SetParent(b, true));
  ExpectNear(item->WorldPosition(), world, "kept world position");
  ExpectNear(item->WorldScale(), {2, 2}, "kept world scale");
  EXPECT_NEAR(item->WorldRotationZ(), 0, kEps);
  const Vec2 anchored = item->anchoredPosition;
  ASSERT_TRUE(item->SetParent(a, false));  // local fields stay, so a's scale applies again
  ExpectNear(item->anchoredPosition, anchored, "kept anchored position");
  // The local scale of 2 kept from the first move is multiplied by a's 2.
  ExpectNear(item->WorldScale(), {4, 4}, "local scale under a's scale");
}

TEST(NodeRect, SizeFollowsStretchedParent) {
  auto canvas = CanvasRoot();
  Node* full = canvas->CreateChild("full");
  full->StretchToParent();
  EXPECT_EQ(full->Size(), (Vec2{720, 1560}));
  canvas->sizeDelta = {720, 1800};  // a taller window
  // The size is worked out from the parent when asked for, so no update call is needed after the
  // canvas changes.
  EXPECT_EQ(full->Size(), (Vec2{720, 1800}));
  // SetSize() takes the final size. The same numbers written to sizeDelta would be added to the
  // parent's and give 1020 × 2200.
  full->SetSize({300, 400});
  EXPECT_EQ(full->Size(), (Vec2{300, 400}));
}

}  // namespace
}  // namespace engine
