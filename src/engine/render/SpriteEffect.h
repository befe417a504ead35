#pragma once
#include <string>

#include "engine/geometry/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace engine {

// The renderer's reading of a material: which pixel effect a sprite gets,
// or that the image is a tutorial mask (a dark layer with a hole).
struct SpriteEffect {
  enum class Mask { None, Rect, Circle };

  bool gray = false;          // float "_Gray" = 1
  bool silhouette = false;    // Image::silhouette: the shape in white, tinted by the image's colour
  bool outline = false;       // shader "ART/Shader/UnlitOutline"
  Color outlineColor = Color::White();
  float outlineWidth = 0.0f;  // canvas units, "_OutlineWidth"
  Mask mask = Mask::None;

  static SpriteEffect From(const Material* material);
  // The image's material and its own draw mode.
  static SpriteEffect Of(const Image& image);
  // The part of the texture key; empty for the plain sprite.
  std::string Key(int outlinePx) const;
};

}  // namespace engine
