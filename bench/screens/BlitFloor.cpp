/*
 * Turns the last frame the host drew into a list of ready-scaled blits and times replays of it.
 * The constructor walks the recorded commands, swaps each copy's texture for one already at its
 * final size and keeps the other commands as they are; Frame() then submits the list. Both draw
 * through the host's renderer, so the host must have rendered a frame before construction and must
 * outlive this object.
 */
#include "BlitFloor.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/render/PixelOps.h"

namespace screensbench {

BlitFloor::BlitFloor(engine::HeadlessHost& host) : renderer_(host.Sdl()) {
  const auto& commands = host.Renderer().Recorded().Commands();
  const size_t first = host.Renderer().Recorded().FirstShown();
  for (size_t i = first; i < commands.size(); ++i) {
    engine::DrawCommand c = commands[i];
    if (c.kind == engine::DrawCommand::Kind::Copy) {
      // At least one pixel, so a width of 0.3 becomes 1, and at most the host's size, so the
      // corner read back stays on the surface.
      const int w = std::clamp(int(std::lround(c.dst.w)), 1, host.Width());
      const int h = std::clamp(int(std::lround(c.dst.h)), 1, host.Height());
      // Scale the source once: copy it unblended onto a cleared corner and read it back.
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      // Blending and tints are switched off here so they are not baked into the pixels; the
      // command's own tint is applied at replay.
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(c.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(c.texture, 255);
      const SDL_Rect corner{0, 0, w, h};
      SDL_RenderCopy(renderer_, c.texture, c.hasSrc ? &c.src : nullptr, &corner);
      engine::SurfacePtr scaled = engine::PixelOps::NewSurface(w, h);
      SDL_RenderReadPixels(renderer_, &corner, scaled->format->format, scaled->pixels, scaled->pitch);
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, scaled.get());
      // Owned here and freed in the destructor; the list only borrows the pointer.
      textures_.push_back(t);
      c.texture = t;
      c.hasSrc = false;
      // A place of 10.4, 20.6 becomes 10, 21.
      c.dst = {std::round(c.dst.x), std::round(c.dst.y), float(w), float(h)};
      c.degrees = 0;
      c.flip = SDL_FLIP_NONE;
      ++blits_;
    }
    list_.Add(c);
  }
}

BlitFloor::~BlitFloor() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
}

double BlitFloor::Frame() {
  const auto t0 = std::chrono::steady_clock::now();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  list_.Submit(renderer_);
  SDL_RenderPresent(renderer_);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace screensbench
