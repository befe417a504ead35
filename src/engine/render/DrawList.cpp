#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SoftCompositor.h"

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

// The pixels a command may touch, with a pixel of slack for the renderer's
// rounding and filtering.
SDL_Rect Bounds(const DrawCommand& c) {
  float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
  if (c.kind == DrawCommand::Kind::Fill && c.rotatedFill) {
    x0 = x1 = c.corners[0].x;
    y0 = y1 = c.corners[0].y;
    for (const Vec2& p : c.corners) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  } else if (c.kind == DrawCommand::Kind::Copy && c.degrees != 0.0f) {
    const float t = c.degrees * 3.14159265f / 180.0f, cs = std::abs(std::cos(t)), sn = std::abs(std::sin(t));
    const float hw = (cs * c.dst.w + sn * c.dst.h) * 0.5f, hh = (sn * c.dst.w + cs * c.dst.h) * 0.5f;
    const float cx = c.dst.x + c.dst.w * 0.5f, cy = c.dst.y + c.dst.h * 0.5f;
    x0 = cx - hw, x1 = cx + hw, y0 = cy - hh, y1 = cy + hh;
  }
  if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
  x0 = std::clamp(x0, -1e8f, 1e8f), x1 = std::clamp(x1, -1e8f, 1e8f);
  y0 = std::clamp(y0, -1e8f, 1e8f), y1 = std::clamp(y1, -1e8f, 1e8f);
  const int ix = int(std::floor(x0)) - 1, iy = int(std::floor(y0)) - 1;
  return {ix, iy, int(std::ceil(x1)) + 1 - ix, int(std::ceil(y1)) + 1 - iy};
}

// Whether drawing the command cut to a rectangle gives exactly its pixels
// there: plain fills and copies at their own size do; scaled, turned and
// mirrored copies and turned fills may sample differently at the cut, so
// they are drawn whole.
bool CutsExactly(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Clip:
    case DrawCommand::Kind::Mask:
      return true;
    case DrawCommand::Kind::Fill:
      return !c.rotatedFill;
    case DrawCommand::Kind::Copy: {
      if (c.degrees != 0.0f || c.flip != SDL_FLIP_NONE) return false;
      int w = c.src.w, h = c.src.h;
      if (!c.hasSrc && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0) return false;
      // The software renderer truncates the target size.
      return int(c.dst.w) == w && int(c.dst.h) == h;
    }
  }
  return false;
}

// A clip rectangle off every target, for a clip that misses the area redrawn.
constexpr SDL_Rect kNowhere{-4, -4, 1, 1};

bool Touches(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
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
      if (texture != o.texture || picture != o.picture || hasSrc != o.hasSrc || (hasSrc && !SameBytes(src, o.src)))
        return false;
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

DrawList::Changes DrawList::ChangesFrom(const DrawList& drawn, const SDL_Rect& target, bool exactCuts) const {
  Changes changes;
  const size_t firstA = drawn.FirstShown(), firstB = FirstShown();
  const auto& a = drawn.commands_;
  const auto& b = commands_;
  if (a.size() == firstA || b.size() == firstB || !(a[firstA] == b[firstB])) {
    changes.all = true;
    return changes;
  }
  // Pair equal commands in order; what stays unpaired on either side changed
  // (appeared, went, moved or changed its look), and so did every pixel it
  // covers. Pixels no unpaired command covers see the same draws in the
  // same order.
  constexpr size_t kLookAhead = 48;
  std::vector<SDL_Rect> dirty;
  bool clipChanged = false;
  const auto changed = [&](const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::Clip) clipChanged = true;
    else dirty.push_back(Bounds(c));
  };
  size_t j = firstA + 1;
  for (size_t i = firstB + 1; i < b.size() && !clipChanged; ++i) {
    size_t k = j;
    const size_t end = std::min(a.size(), j + kLookAhead);
    while (k < end && !(a[k] == b[i])) ++k;
    if (k == end) {
      changed(b[i]);
      continue;
    }
    for (; j < k; ++j) changed(a[j]);
    j = k + 1;
  }
  for (; j < a.size(); ++j) changed(a[j]);
  if (clipChanged) {
    changes.all = true;
    return changes;
  }
  const long long targetArea = (long long)target.w * target.h;
  std::vector<SDL_Rect> areas;
  long long sum = 0;
  for (SDL_Rect r : dirty) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &target, &cut)) continue;
    areas.push_back(cut);
    sum += (long long)cut.w * cut.h;
  }
  // Much changed (a screen opens): one full draw, without working out where.
  if (areas.size() > 64 || sum * 10 > targetArea * 6) {
    changes.all = true;
    return changes;
  }
  // Commands that cannot be cut exactly are redrawn whole, which may widen
  // an area over further commands; then overlapping areas merge.
  std::vector<SDL_Rect> wholes;
  for (size_t i = firstB; i < b.size() && !exactCuts; ++i) {
    if (b[i].kind == DrawCommand::Kind::Clip || CutsExactly(b[i])) continue;
    const SDL_Rect box = Bounds(b[i]);
    SDL_Rect cut;
    if (SDL_IntersectRect(&box, &target, &cut)) wholes.push_back(cut);
  }
  const auto same = [](const SDL_Rect& p, const SDL_Rect& q) {
    return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
  };
  for (bool grew = true; grew && !areas.empty();) {
    grew = false;
    for (SDL_Rect& r : areas)
      for (const SDL_Rect& w : wholes)
        if (Touches(w, r)) {
          const SDL_Rect u = Union(r, w);
          grew = grew || !same(u, r);
          r = u;
        }
    for (size_t p = 0; p < areas.size(); ++p)
      for (size_t q = p + 1; q < areas.size();) {
        if (!Touches(areas[p], areas[q])) {
          ++q;
          continue;
        }
        areas[p] = Union(areas[p], areas[q]);
        areas.erase(areas.begin() + std::ptrdiff_t(q));
        grew = true;
        q = p + 1;
      }
  }
  // Many small areas or most of the target: one full draw is cheaper.
  long long covered = 0;
  for (const SDL_Rect& r : areas) covered += (long long)r.w * r.h;
  if (areas.size() > 12 || covered * 10 > (long long)target.w * target.h * 6) {
    changes.all = true;
    return changes;
  }
  changes.areas = std::move(areas);
  return changes;
}

DrawList::Stats DrawList::Submit(SDL_Renderer* renderer, const SDL_Rect* within, SoftCompositor* direct) const {
  Stats stats;
  stats.recorded = commands_.size();
  SDL_RenderSetClipRect(renderer, within);
  // The pixels SDL may change now: the clip in force within the target.
  SDL_Rect clip{};
  const auto clipTo = [&](const SDL_Rect* rect) {
    if (!direct) return;
    const SDL_Rect all = direct->Bounds();
    clip = all;
    if (rect && !SDL_IntersectRect(rect, &all, &clip)) clip = {0, 0, 0, 0};
  };
  clipTo(within);
  if (direct) direct->SdlDrew();
  for (size_t i = FirstShown(); i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    if (within && c.kind != DrawCommand::Kind::Clip && !Touches(Bounds(c), *within)) continue;
    ++stats.drawn;
    if (c.kind == DrawCommand::Kind::Mask || (c.blend && c.kind != DrawCommand::Kind::Clip)) ++stats.blended;
    if (direct && c.kind != DrawCommand::Kind::Clip && direct->Draw(c, clip)) continue;
    if (direct) direct->SdlDrew();
    const SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    switch (c.kind) {
      case DrawCommand::Kind::Clip: {
        const SDL_Rect* rect = c.clipped ? &c.clip : within;
        SDL_Rect both;
        if (c.clipped && within) rect = SDL_IntersectRect(&c.clip, within, &both) ? &both : &kNowhere;
        SDL_RenderSetClipRect(renderer, rect);
        clipTo(rect);
        break;
      }
      case DrawCommand::Kind::Mask:
        MaskPainter::Draw(renderer, c.dst, c.color, c.hole);
        break;
      case DrawCommand::Kind::Fill:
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
