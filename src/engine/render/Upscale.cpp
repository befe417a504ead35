/*
 * Enlarges a picture by whole-number blocks, writing one row per block from the source and copying
 * it downwards, and picks the factor that keeps a picture within a pixel budget.
 */
#include "engine/render/Upscale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

void UpscaleNearest(const SDL_Surface& from, SDL_Rect area, SDL_Surface& to, int factor) {
  if (factor < 1 || from.format->BytesPerPixel != 4 || to.format->BytesPerPixel != 4) return;
  const SDL_Rect whole{0, 0, from.w, from.h};
  // Clipping to `from` keeps x0 and y0 non-negative, so only the right and bottom edges need
  // cutting to `to`.
  if (!SDL_IntersectRect(&area, &whole, &area)) return;
  const int x0 = area.x * factor, x1 = std::min((area.x + area.w) * factor, to.w);
  const int y0 = area.y * factor, y1 = std::min((area.y + area.h) * factor, to.h);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to.pixels) + size_t(y) * size_t(to.pitch));
    // y0 is a multiple of `factor`, so the first row is always built from the source and the copy
    // never reads above it.
    if ((y - y0) % factor != 0) {
      // The rows of a block repeat its first.
      std::memcpy(out + x0, reinterpret_cast<const uint8_t*>(out + x0) - to.pitch, size_t(x1 - x0) * 4);
      continue;
    }
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from.pixels) +
                                                       size_t(y / factor) * size_t(from.pitch));
    // Each source pixel written `factor` times: no division per pixel.
    int x = x0;  // a multiple of factor
    const uint32_t* src = in + area.x;
    if (factor == 2) {
      for (; x + 1 < x1; x += 2, ++src) out[x] = out[x + 1] = *src;
    } else {
      for (; x + factor <= x1; ++src)
        for (int i = 0; i < factor; ++i) out[x++] = *src;
    }
    while (x < x1) out[x++] = *src;
  }
}

// Sides round up so the blocks still cover w × h: 1920 × 1080 with maxPixels 600000 gives 2 (960 ×
// 540 = 518400). The search ends at 16 even if the budget is still exceeded.
int DownscaleFactor(int w, int h, long long maxPixels) {
  int k = 1;
  while (k < 16 && (long long)((w + k - 1) / k) * ((h + k - 1) / k) > maxPixels) ++k;
  return k;
}

}  // namespace engine
