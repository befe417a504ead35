/*
 * Works out where a tutorial hole lies and moves its centre. Guide turns the target into a canvas
 * rectangle and then into corners in the layer's units; their middle becomes the centre, set at
 * once or reached by a glide that Update advances. Refit repeats the framing with the stored
 * target and layer. While a glide runs, center holds the goal and the material holds the point
 * shown.
 */
#include "tutorial/GuideBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Node.h"

namespace stowlark {

using engine::Vec2;

namespace {

// The four corners of a node's rectangle in canvas units.
std::array<Vec2, 4> WorldCorners(const engine::Node& node) {
  const engine::Rect r = node.LocalRect();
  return {node.TransformPoint({r.x, r.y}), node.TransformPoint({r.x, r.y + r.h}),
          node.TransformPoint({r.x + r.w, r.y + r.h}), node.TransformPoint({r.x + r.w, r.y})};
}

}  // namespace

void GuideBase::SetCenter(Vec2 c) {
  center = c;
  if (material) material->SetVector("_Center", c.x, c.y, 0, 0);
}

engine::Rect GuideBase::Framed(const engine::Node& targetNode) const {
  // The limits start inside out: the first point sets all four, and minX > maxX afterwards means
  // no point was included.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  auto include = [&](const engine::Node& n) {
    for (Vec2 p : WorldCorners(n)) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  };
  if (haveChildren_) {
    for (auto& child : targetNode.Children())
      if (child->ActiveSelf() && !child->IsDestroyQueued()) include(*child);
  }
  if (minX > maxX) include(targetNode);  // no active child: the target itself
  return {minX, minY, maxX - minX, maxY - minY};
}

void GuideBase::SetCorners(const engine::Node& layer, engine::Rect canvas) {
  holeCanvas_ = canvas;
  // Two opposite corners are converted and the other two built from them, which fits a layer that
  // is not rotated against the canvas.
  const Vec2 bl = layer.InverseTransformPoint({canvas.x, canvas.y});
  const Vec2 tr = layer.InverseTransformPoint({canvas.x + canvas.w, canvas.y + canvas.h});
  targetCorners = {bl, Vec2{bl.x, tr.y}, tr, Vec2{tr.x, bl.y}};
}

void GuideBase::Guide(engine::Node& layer, std::shared_ptr<engine::Material> mat, engine::Node* targetNode,
                      bool haveChildren, TranslateType translateType, double moveTimeSec) {
  material = std::move(mat);
  target = targetNode;
  layer_ = &layer;
  haveChildren_ = haveChildren;
  // A glide left from the previous target must not overwrite the centre set below.
  isMoving = false;
  if (!targetNode) {
    targetCorners = {};
    holeCanvas_ = {};
    SetCenter({0, 0});
    return;
  }
  SetCorners(layer, Framed(*targetNode));
  const Vec2 middle{(targetCorners[0].x + targetCorners[2].x) * 0.5f, (targetCorners[0].y + targetCorners[2].y) * 0.5f};
  if (translateType == TranslateType::Slow && moveTimeSec > 0) {
    // Starts from the point on the material, because center may be the unreached goal of an
    // earlier glide.
    startCenter = material ? material->GetVector2("_Center") : center;
    center = middle;
    centerTimer = 0;
    centerTime = moveTimeSec;
    isMoving = true;
  } else {
    SetCenter(middle);
  }
}

bool GuideBase::Refit() {
  engine::Node* targetNode = target.Get();
  engine::Node* layer = layer_.Get();
  if (!targetNode || !layer) return false;
  const auto corners = targetCorners;
  const engine::Rect hole = holeCanvas_;
  SetCorners(*layer, Framed(*targetNode));
  // Both are compared: when layer and target move together, the corners stay the same but the
  // canvas rectangle, used for touches, changes.
  if (corners == targetCorners && hole.x == holeCanvas_.x && hole.y == holeCanvas_.y && hole.w == holeCanvas_.w &&
      hole.h == holeCanvas_.h)
    return false;
  const Vec2 middle{(targetCorners[0].x + targetCorners[2].x) * 0.5f, (targetCorners[0].y + targetCorners[2].y) * 0.5f};
  // A glide under way heads for the new middle.
  if (isMoving) center = middle;
  else SetCenter(middle);
  OnRefit();
  return true;
}

Vec2 GuideBase::HalfExtents() const {
  return {(targetCorners[2].x - targetCorners[0].x) * 0.5f, (targetCorners[2].y - targetCorners[0].y) * 0.5f};
}

void GuideBase::Update(double deltaSec) {
  if (!isMoving) return;
  centerTimer = std::min(centerTime, centerTimer + deltaSec);
  const float t = centerTime > 0 ? float(centerTimer / centerTime) : 1.0f;
  const Vec2 goal = center;
  // A quarter of the way from x 100 to x 200 writes 125.
  if (material)
    material->SetVector("_Center", startCenter.x + (goal.x - startCenter.x) * t,
                        startCenter.y + (goal.y - startCenter.y) * t, 0, 0);
  if (centerTimer >= centerTime) isMoving = false;
}

}  // namespace stowlark
