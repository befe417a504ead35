#pragma once
#include <string>

#include "engine/geometry/Geometry.h"
#include "engine/ui/Text.h"

namespace engine {

// Everything that decides how a text block looks, in pixels. Equal styles
// rasterise to equal pixels, so the style is the text cache's key.
struct TextStyle {
  std::string markup;
  bool richText = true;
  int pixelSize = 32;
  Color color = Color::Black();  // alpha is applied when drawing, not here
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  int wrapWidthPx = 0;  // 0 = no wrapping
  float lineSpacing = 1.0f;
  bool outline = false;
  Color outlineColor = Color::Black();
  int outlinePx = 0;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
  // A compact string form for hashing.
  std::string Key() const;
};

}  // namespace engine
