#include "engine/render/MaskPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void MaskPainter::Draw(SDL_Renderer* renderer, SDL_FRect area, SDL_Color color, const Hole& hole) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  // Every edge on a whole pixel: strips that meet at a fraction are rounded
  // one by one and leave a light seam (or a dark overlap) between them.
  const float top = std::floor(area.y), bottom = std::ceil(area.y + area.h);
  const float left = std::floor(area.x), right = std::ceil(area.x + area.w);
  const float width = right - left;
  const auto snap = [](float v, float lo, float hi) { return std::clamp(std::round(v), lo, hi); };
  std::vector<SDL_FRect> rects;
  if (hole.shape == SpriteEffect::Mask::Rect) {
    const float hx0 = snap(hole.center.x - hole.halfW, left, right);
    const float hx1 = snap(hole.center.x + hole.halfW, left, right);
    const float hy0 = snap(hole.center.y - hole.halfH, top, bottom);
    const float hy1 = snap(hole.center.y + hole.halfH, top, bottom);
    rects.push_back({left, top, width, hy0 - top});
    rects.push_back({left, hy1, width, bottom - hy1});
    rects.push_back({left, hy0, hx0 - left, hy1 - hy0});
    rects.push_back({hx1, hy0, right - hx1, hy1 - hy0});
  } else {
    // One strip per pixel row, split around the circle's chord.
    const float r = std::max(hole.radius, 0.0f);
    for (float y = std::floor(top); y < bottom; y += 1.0f) {
      const float dy = y + 0.5f - hole.center.y;
      if (std::abs(dy) >= r) {
        rects.push_back({left, y, width, 1.0f});
        continue;
      }
      const float half = std::sqrt(r * r - dy * dy);
      const float x0 = snap(hole.center.x - half, left, right);
      const float x1 = snap(hole.center.x + half, left, right);
      rects.push_back({left, y, x0 - left, 1.0f});
      rects.push_back({x1, y, right - x1, 1.0f});
    }
  }
  std::erase_if(rects, [](const SDL_FRect& r) { return r.w <= 0.0f || r.h <= 0.0f; });
  if (!rects.empty()) SDL_RenderFillRectsF(renderer, rects.data(), int(rects.size()));
}

}  // namespace engine
