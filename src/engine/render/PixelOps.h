#pragma once
#include <SDL.h>

#include <memory>

namespace engine {

// Owns an SDL surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// CPU pixel work on 32-bit straight-alpha surfaces (SDL_PIXELFORMAT_ARGB8888),
// the one format the renderer builds its textures from.
class PixelOps {
 public:
  // A transparent surface of the given size.
  static SurfacePtr NewSurface(int w, int h);
  // A copy in the renderer's format; null when the conversion fails.
  static SurfacePtr Convert(SDL_Surface* source);
  // `source` scaled (bilinear) to exactly w × h.
  static SurfacePtr Scaled(SDL_Surface* source, int w, int h);
  // Draws `src` over `dst` at (x, y) with straight-alpha "over" blending,
  // which keeps anti-aliased edges free of dark fringes on transparent targets.
  static void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y);
  // Replaces colour by its luminance, keeping alpha.
  static void Desaturate(SDL_Surface* surface);
  // Replaces colour by white, keeping alpha: the shape alone, for a tint.
  static void FillShape(SDL_Surface* surface);
  // A surface `widthPx` larger on every side: `source` over a band of `color`
  // following its alpha, dilated by a disc of that radius.
  static SurfacePtr Outlined(SDL_Surface* source, SDL_Color color, int widthPx);
  // Whether every pixel is fully opaque (a format without alpha always is).
  static bool IsOpaque(SDL_Surface* surface);
  // Number of distinct colours among the pixels (capped at `limit`).
  static int DistinctColours(SDL_Surface* surface, int limit);
};

}  // namespace engine
