#include "engine/render/DrawList.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameHole(const MaskPainter::Hole& a, const MaskPainter::Hole& b) {
  return a.shape == b.shape && a.center.x == b.center.x && a.center.y == b.center.y && a.halfW == b.halfW &&
         a.halfH == b.halfH && a.radius == b.radius;
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Clip:
      return clipped == o.clipped && (!clipped || SameBytes(clip, o.clip));
    case Kind::Mask:
      return SameBytes(dst, o.dst) && SameBytes(color, o.color) && SameHole(hole, o.hole);
    case Kind::Fill:
      if (rotatedFill != o.rotatedFill) return false;
      if (rotatedFill) {
        for (int i = 0; i < 4; ++i)
          if (corners[i].x != o.corners[i].x || corners[i].y != o.corners[i].y) return false;
      }
      break;
    case Kind::Copy:
      if (texture != o.texture || hasSrc != o.hasSrc || (hasSrc && !SameBytes(src, o.src))) return false;
      if (degrees != o.degrees || flip != o.flip) return false;
      break;
  }
  return SameBytes(dst, o.dst) && SameBytes(color, o.color) && blend == o.blend && hidesBelow == o.hidesBelow;
}

size_t DrawList::FirstShown() const {
  for (size_t i = commands_.size(); i-- > 0;)
    if (commands_[i].hidesBelow) return i;
  return 0;
}

DrawList::Stats DrawList::Submit(SDL_Renderer* renderer) const {
  Stats stats;
  stats.recorded = commands_.size();
  SDL_RenderSetClipRect(renderer, nullptr);
  for (size_t i = FirstShown(); i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    ++stats.drawn;
    const SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    switch (c.kind) {
      case DrawCommand::Kind::Clip:
        SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
        break;
      case DrawCommand::Kind::Mask:
        MaskPainter::Draw(renderer, c.dst, c.color, c.hole);
        ++stats.blended;
        break;
      case DrawCommand::Kind::Fill:
        if (c.blend) ++stats.blended;
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        if (!c.rotatedFill) {
          SDL_RenderFillRectF(renderer, &c.dst);
        } else {
          SDL_Vertex v[4];
          for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{{c.corners[k].x, c.corners[k].y}, c.color, {0, 0}};
          const int indices[6] = {0, 1, 2, 0, 2, 3};
          SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
        }
        break;
      case DrawCommand::Kind::Copy:
        if (c.blend) ++stats.blended;
        SDL_SetTextureBlendMode(c.texture, mode);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.degrees == 0.0f && c.flip == SDL_FLIP_NONE) {
          SDL_RenderCopyF(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
        } else {
          SDL_RenderCopyExF(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.degrees, nullptr,
                            SDL_RendererFlip(c.flip));
        }
        break;
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  return stats;
}

}  // namespace engine
