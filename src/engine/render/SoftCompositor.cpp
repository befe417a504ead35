#include "engine/render/SoftCompositor.h"

#include <algorithm>
#include <cstring>

#include "engine/render/BlendRows.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

bool Plain32(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 && f->Bmask == 0x000000FF;
}

bool White(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// The software renderer's whole-pixel rectangle for a float one.
SDL_Rect Truncated(const SDL_FRect& r) { return {int(r.x), int(r.y), int(r.w), int(r.h)}; }

}  // namespace

SoftCompositor::SoftCompositor(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {}

void SoftCompositor::FlushSdl() {
  if (!sdlPending_) return;
  SDL_RenderFlush(renderer_);
  sdlPending_ = false;
}

bool SoftCompositor::Draw(const DrawCommand& c, const SDL_Rect& clip) {
  if (!target_ || !Plain32(target_->format) || SDL_MUSTLOCK(target_)) return false;
  switch (c.kind) {
    case DrawCommand::Kind::Fill:
      return Fill(c, clip);
    case DrawCommand::Kind::Copy:
      return Copy(c, clip);
    default:
      return false;
  }
}

bool SoftCompositor::Fill(const DrawCommand& c, const SDL_Rect& clip) {
  if (c.rotatedFill) return false;
  SDL_Rect r = Truncated(c.dst);
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  SDL_Rect cut;
  if (!SDL_IntersectRect(&r, &clip, &cut)) return true;
  FlushSdl();
  auto* base = static_cast<uint8_t*>(target_->pixels);
  if (!c.blend) {
    const uint32_t px = SDL_MapRGBA(target_->format, c.color.r, c.color.g, c.color.b, c.color.a);
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * target_->pitch) + cut.x;
      std::fill(row, row + cut.w, px);
    }
    return true;
  }
  for (int y = cut.y; y < cut.y + cut.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * target_->pitch) + cut.x;
    BlendRows::Fill(row, cut.w, c.color.r, c.color.g, c.color.b, c.color.a);
  }
  return true;
}

bool SoftCompositor::Copy(const DrawCommand& c, const SDL_Rect& clip) {
  if (!c.texture || c.degrees != 0.0f || c.flip != SDL_FLIP_NONE) return false;
  // Without blending SDL copies only an unmodulated source.
  if (!c.blend && !(White(c.color) && c.color.a == 255)) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_QueryTexture(c.texture, &format, &access, &tw, &th) != 0) return false;
  if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  SDL_Rect src{0, 0, tw, th};
  if (c.hasSrc && !SDL_IntersectRect(&c.src, &src, &src)) return true;
  // SDL skips a copy whose rectangle misses the target.
  const SDL_FRect view{0, 0, float(target_->w), float(target_->h)};
  if (!SDL_HasIntersectionF(&c.dst, &view)) return true;
  const SDL_Rect dst = Truncated(c.dst);
  const bool scaled = dst.w != src.w || dst.h != src.h;
  SDL_Rect cut{};  // the stretched copy's pixels inside the clip
  if (scaled) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(c.texture, &mode) != 0 || mode != SDL_ScaleModeLinear) return false;
    if (dst.w <= 0 || dst.h <= 0 || !stretch_.Plan(src.w, src.h, dst.w, dst.h)) return false;
    if (!SDL_IntersectRect(&dst, &clip, &cut)) return true;
    // Inside the target, SDL stretches only the part left by the clip, from
    // a rounded part of the source: that is drawn by SDL.
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= target_->w && dst.y + dst.h <= target_->h;
    if (inside && (cut.x != dst.x || cut.y != dst.y || cut.w != dst.w || cut.h != dst.h)) return false;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  FlushSdl();
  if (!scaled) {
    Blit(static_cast<const uint8_t*>(pixels), pitch, src, dst.x, dst.y, clip, c);
  } else {
    // Stretched as SDL stretches it, a row at a time, each blended as a
    // copy at its own size; rows and columns outside the clip are not made.
    row_.resize(size_t(cut.w));
    const uint8_t* from = static_cast<const uint8_t*>(pixels) + size_t(src.y) * pitch + size_t(src.x) * 4;
    auto* base = static_cast<uint8_t*>(target_->pixels);
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
      stretch_.Row(from, pitch, y - dst.y, cut.x - dst.x, cut.x - dst.x + cut.w, row_.data());
      BlendRow(row_.data(), reinterpret_cast<uint32_t*>(base + size_t(y) * target_->pitch) + cut.x, cut.w, c);
    }
  }
  SDL_UnlockTexture(c.texture);
  return true;
}

void SoftCompositor::BlendRow(const uint32_t* s, uint32_t* d, int n, const DrawCommand& c) {
  if (!c.blend) {
    std::memcpy(d, s, size_t(n) * 4);
  } else if (White(c.color) && c.color.a == 255) {
    BlendRows::PixelAlpha(s, d, n);
  } else {
    BlendRows::Modulated(s, d, n, c.color.r, c.color.g, c.color.b, c.color.a);
  }
}

void SoftCompositor::Blit(const uint8_t* src, int pitch, SDL_Rect rect, int x, int y, const SDL_Rect& clip,
                          const DrawCommand& c) {
  // SDL's blit clipping: the target rectangle cut to the clip, the source
  // moved by as much.
  SDL_Rect to{x, y, rect.w, rect.h}, cut;
  if (!SDL_IntersectRect(&to, &clip, &cut)) return;
  rect.x += cut.x - x;
  rect.y += cut.y - y;
  auto* base = static_cast<uint8_t*>(target_->pixels);
  for (int row = 0; row < cut.h; ++row)
    BlendRow(reinterpret_cast<const uint32_t*>(src + size_t(rect.y + row) * pitch) + rect.x,
             reinterpret_cast<uint32_t*>(base + size_t(cut.y + row) * target_->pitch) + cut.x, cut.w, c);
}

}  // namespace engine
