#pragma once
#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"

namespace engine {

// An outline around the glyphs of the node's Text, `width` canvas units wide.
class Text2DOutline : public ComponentOf<Text2DOutline> {
 public:
  std::string_view TypeName() const override { return "Text2DOutline"; }

  Color color = Color::Black();
  float width = 2.0f;
};

}  // namespace engine
