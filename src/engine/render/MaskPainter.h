#pragma once
#include <SDL.h>

#include "engine/render/SpriteEffect.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/Material.h"

namespace engine {

// Draws the tutorial's dark layer: `area` (pixels) filled with `color`
// except a hole, a rectangle of half sizes (halfW, halfH) or a circle of
// radius `radius` around `center`, all in pixels.
class MaskPainter {
 public:
  struct Hole {
    SpriteEffect::Mask shape = SpriteEffect::Mask::Rect;
    Vec2 center;
    float halfW = 0.0f;
    float halfH = 0.0f;
    float radius = 0.0f;
  };

  static void Draw(SDL_Renderer* renderer, SDL_FRect area, SDL_Color color, const Hole& hole);
};

}  // namespace engine
