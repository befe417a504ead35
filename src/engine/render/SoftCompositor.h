#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/LinearStretch.h"

namespace engine {

struct DrawCommand;

// Draws the common commands of a frame for a software renderer straight
// into the pixels of the surface it draws on: fills, and copies of
// streaming textures at their own size or stretched linearly. The pixels
// equal those SDL's software renderer writes (the same arithmetic and the
// same stretch), reached without its per-draw set-up, temporary surfaces
// and one-pixel-at-a-time blending. What it does not do, SDL draws.
class SoftCompositor {
 public:
  // `target`: the surface `renderer`, a software renderer, draws on.
  SoftCompositor(SDL_Renderer* renderer, SDL_Surface* target);

  // Draws `c` within `clip` (target pixels) as SDL would; false when `c` is
  // not a command drawn here, which leaves it to SDL.
  bool Draw(const DrawCommand& c, const SDL_Rect& clip);
  // SDL may hold queued draws: they reach the pixels before the next own one.
  void SdlDrew() { sdlPending_ = true; }
  SDL_Surface* Target() const { return target_; }
  // The target's whole area.
  SDL_Rect Bounds() const { return {0, 0, target_->w, target_->h}; }

 private:
  bool Fill(const DrawCommand& c, const SDL_Rect& clip);
  bool Copy(const DrawCommand& c, const SDL_Rect& clip);
  // Blends `rect` of the ARGB8888 pixels `src` (rows `pitch` bytes apart)
  // onto the target at (x, y) cut to `clip`, as SDL blits them.
  void Blit(const uint8_t* src, int pitch, SDL_Rect rect, int x, int y, const SDL_Rect& clip, const DrawCommand& c);
  void FlushSdl();
  // One row of `n` pixels of a copy onto the target, as `c` asks.
  static void BlendRow(const uint32_t* s, uint32_t* d, int n, const DrawCommand& c);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  bool sdlPending_ = true;
  LinearStretch stretch_;
  std::vector<uint32_t> row_;  // a stretched row, reused
};

}  // namespace engine
