#pragma once
#include <array>
#include <memory>

#include "engine/geometry/Geometry.h"
#include "engine/ui/Material.h"
#include "engine/ui/NodeRef.h"

namespace engine {
class Node;
}

namespace stowlark {

// How a hole reaches a new target: at once or gliding there.
enum class TranslateType { Direct = 0, Slow = 1 };

// The part of a tutorial hole common to both shapes: the target's corners
// and the hole's centre in the dark layer's own units (its pivot is the
// origin), and the centre's glide. The shapes add their extents and the
// shrink from a larger hole.
class GuideBase {
 public:
  virtual ~GuideBase() = default;

  // Frames `target` (null: a hole of no size at the layer's centre).
  // `layer` is the dark layer whose material is written.
  void Guide(engine::Node& layer, std::shared_ptr<engine::Material> material, engine::Node* target,
             bool haveChildren, TranslateType translateType, double moveTimeSec);
  // As above, then the hole shrinks from `scale` times its size over `timeSec`.
  virtual void Guide(engine::Node& layer, std::shared_ptr<engine::Material> material, engine::Node* target,
                     bool haveChildren, float scale, double timeSec, TranslateType translateType,
                     double moveTimeSec) = 0;
  // Advances the glide and the shrink.
  virtual void Update(double deltaSec);
  // Frames the target again where it is now (after a resize or a layout
  // change), keeping a glide or shrink under way; true when the hole moved.
  bool Refit();

  // The framed rectangle in canvas units (empty with no target).
  engine::Rect HoleCanvasRect() const { return holeCanvas_; }
  bool IsAnimating() const { return isMoving || isScaling; }

  std::shared_ptr<engine::Material> material;
  engine::Vec2 center;
  engine::NodeRef target;
  // Bottom-left, top-left, top-right, bottom-right, in the layer's units.
  std::array<engine::Vec2, 4> targetCorners{};
  double scaleTimer = 0, scaleTime = 0;
  bool isScaling = false;
  engine::Vec2 startCenter;
  double centerTimer = 0, centerTime = 0;
  bool isMoving = false;

 protected:
  // Half width and half height of the framed corners.
  engine::Vec2 HalfExtents() const;
  // The shape's extents follow new corners.
  virtual void OnRefit() {}

 private:
  void SetCenter(engine::Vec2 c);
  // The bounding box of the target (or its shown children) in canvas units.
  engine::Rect Framed(const engine::Node& target) const;
  // The corners of a canvas rectangle in the layer's units, and its middle.
  void SetCorners(const engine::Node& layer, engine::Rect canvas);

  engine::Rect holeCanvas_{};
  engine::NodeRef layer_;
  bool haveChildren_ = false;
};

}  // namespace stowlark
