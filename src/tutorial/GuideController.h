#pragma once
#include <memory>

#include "engine/geometry/Geometry.h"
#include "engine/ui/Material.h"
#include "engine/ui/NodeRef.h"
#include "tutorial/CircleGuide.h"
#include "tutorial/RectGuide.h"

namespace engine {
class Node;
class Image;
}

namespace stowlark {

enum class GuideType { Rect = 0, Circle = 1 };

// The tutorial's dark layer with a hole: frames a target with a rectangle
// or a circle, and lets touches through only inside the framed rectangle
// while a target is set (every touch passes when there is none).
class GuideController {
 public:
  // Takes the layer's image and the two mask materials; logs and returns
  // false when the image or a material is missing.
  bool Awake(engine::Node& layer, std::shared_ptr<engine::Material> rectMaterial,
             std::shared_ptr<engine::Material> circleMaterial);
  // Frames `target` (or nothing) with the given shape; the hole shrinks from
  // `scale` times its size over `timeSec`, its centre jumps or glides there.
  void Guide(engine::Node* target, GuideType type, float scale, double timeSec, TranslateType translateType,
             double moveTimeSec, bool haveChildren);
  // Frame step: the shapes' glide and shrink.
  void Update(double deltaSec);
  // Whether a touch at the canvas point stops at the dark layer.
  bool Catches(engine::Vec2 canvasPoint) const;
  bool IsAwake() const { return mask != nullptr; }
  const GuideBase& Shape() const;

  CircleGuide circleGuide;
  RectGuide rectGuide;
  std::shared_ptr<engine::Material> rectMat, circleMat;
  engine::Image* mask = nullptr;
  engine::NodeRef target;
  GuideType guideType = GuideType::Rect;
  bool haveChildren = false;

 private:
  void UpdateTouchHole();

  engine::NodeRef layer_;
};

}  // namespace stowlark
