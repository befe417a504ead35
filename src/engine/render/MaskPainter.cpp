/*
 * Fills an area with a blended colour while leaving a rectangular or circular hole. Both shapes
 * are reduced to rectangles that do not overlap, since an overlap would blend the colour twice,
 * and the list goes to the renderer in one call. The renderer's draw colour and blend mode stay
 * changed afterwards.
 */
#include "engine/render/MaskPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void MaskPainter::Draw(SDL_Renderer* renderer, SDL_FRect area, SDL_Color color, const Hole& hole) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  const float top = area.y, bottom = area.y + area.h, left = area.x, right = area.x + area.w;
  std::vector<SDL_FRect> rects;
  if (hole.shape == SpriteEffect::Mask::Rect) {
    // Clamping collapses a hole that lies outside the area to nothing, and the four bands then
    // cover the area whole.
    const float hx0 = std::clamp(hole.center.x - hole.halfW, left, right);
    const float hx1 = std::clamp(hole.center.x + hole.halfW, left, right);
    const float hy0 = std::clamp(hole.center.y - hole.halfH, top, bottom);
    const float hy1 = std::clamp(hole.center.y + hole.halfH, top, bottom);
    rects.push_back({left, top, area.w, hy0 - top});
    rects.push_back({left, hy1, area.w, bottom - hy1});
    rects.push_back({left, hy0, hx0 - left, hy1 - hy0});
    rects.push_back({hx1, hy0, right - hx1, hy1 - hy0});
  } else {
    // One strip per pixel row, split around the circle's chord.
    const float r = std::max(hole.radius, 0.0f);
    for (float y = std::floor(top); y < bottom; y += 1.0f) {
      const float dy = y + 0.5f - hole.center.y;
      if (std::abs(dy) >= r) {
        rects.push_back({left, y, area.w, 1.0f});
        continue;
      }
      // With radius 5 and a row centre 3 pixels from the hole's, half the chord is 4.
      const float half = std::sqrt(r * r - dy * dy);
      const float x0 = std::clamp(hole.center.x - half, left, right);
      const float x1 = std::clamp(hole.center.x + half, left, right);
      rects.push_back({left, y, x0 - left, 1.0f});
      rects.push_back({x1, y, right - x1, 1.0f});
    }
  }
  std::erase_if(rects, [](const SDL_FRect& r) { return r.w <= 0.0f || r.h <= 0.0f; });
  if (!rects.empty()) SDL_RenderFillRectsF(renderer, rects.data(), int(rects.size()));
}

}  // namespace engine
