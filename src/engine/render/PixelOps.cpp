/*
 * Makes, scales, blends, recolours and inspects surfaces on the CPU, walking them row by row as
 * 32-bit pixels. Scaled, Outlined and DistinctColours first pass their input through Convert, so
 * they take other formats and leave the source untouched. CompositeOver converts only its source;
 * its target, like the surfaces given to Desaturate and FillShape, is changed in place and must
 * already be in kFormat. A surface that cannot be made comes back as a null pointer.
 */
#include "engine/render/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// The pitch counts bytes and may exceed four times the width, so the step is made on a byte
// pointer before the cast.
uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); }

// Channels must lie in 0..255, since nothing is masked here. The casts come before the shifts
// because an alpha of 128 or more would overflow a signed int.
uint32_t Pack(int a, int r, int g, int b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
}  // namespace

SurfacePtr PixelOps::NewSurface(int w, int h) {
  // Sizes below 1 are raised to 1, so the result may be larger than asked for.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, kFormat);
  if (s) SDL_FillRect(s, nullptr, 0);
  return SurfacePtr(s);
}

SurfacePtr PixelOps::Convert(SDL_Surface* source) {
  if (!source) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(source, kFormat, 0));
}

SurfacePtr PixelOps::Scaled(SDL_Surface* source, int w, int h) {
  SurfacePtr src = Convert(source);
  SurfacePtr out = NewSurface(w, h);
  if (!src || !out) return nullptr;
  // Compared with the size really made, after the raise to 1. The converted copy is handed back,
  // never the caller's own surface.
  if (src->w == out->w && src->h == out->h) return src;
  // Bilinear on straight alpha, weighting colour by alpha so transparent
  // neighbours do not bleed their (black) colour into edges.
  const float sx = float(src->w) / out->w, sy = float(src->h) / out->h;
  for (int y = 0; y < out->h; ++y) {
    // Maps pixel centres to pixel centres. Going from 2 rows to 4, the targets 0..3 fall on -0.25,
    // 0.25, 0.75 and 1.25; the clamp makes the outer two 0 and 1, so edge rows repeat instead of
    // being read out of bounds.
    float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, float(src->h - 1));
    int y0 = int(fy), y1 = std::min(y0 + 1, src->h - 1);
    float ty = fy - y0;
    uint32_t* dst = Row(out.get(), y);
    for (int x = 0; x < out->w; ++x) {
      float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, float(src->w - 1));
      int x0 = int(fx), x1 = std::min(x0 + 1, src->w - 1);
      float tx = fx - x0;
      const uint32_t p[4] = {Row(src.get(), y0)[x0], Row(src.get(), y0)[x1], Row(src.get(), y1)[x0],
                             Row(src.get(), y1)[x1]};
      const float wgt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      float a = 0, r = 0, g = 0, b = 0;
      for (int i = 0; i < 4; ++i) {
        // Colour is summed times alpha and divided by the total afterwards. Opaque white and clear
        // black at half weight each give alpha 128 and still colour 255, not a grey.
        float pa = float(p[i] >> 24) * wgt[i];
        a += pa;
        r += pa * float((p[i] >> 16) & 255);
        g += pa * float((p[i] >> 8) & 255);
        b += pa * float(p[i] & 255);
      }
      // With no alpha among the four samples there is no colour to recover, and the division below
      // would be by zero.
      if (a <= 0.0f) {
        dst[x] = 0;
      } else {
        dst[x] = Pack(int(a + 0.5f), int(r / a + 0.5f), int(g / a + 0.5f), int(b / a + 0.5f));
      }
    }
  }
  return out;
}

void PixelOps::CompositeOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
  SurfacePtr converted;
  if (src->format->format != kFormat) {
    converted = Convert(src);
    if (!converted) return;
    src = converted.get();
  }
  SDL_LockSurface(dst);
  SDL_LockSurface(src);
  // A negative offset skips the source rows that fall above the target: with oy = -3 the first row
  // read is 3 and it lands on row 0. Columns are cut likewise.
  for (int y = std::max(0, -oy); y < src->h && y + oy < dst->h; ++y) {
    const uint32_t* s = Row(src, y);
    uint32_t* d = Row(dst, y + oy);
    for (int x = std::max(0, -ox); x < src->w && x + ox < dst->w; ++x) {
      const uint32_t sp = s[x];
      const int sa = int(sp >> 24);
      // Besides saving work, this keeps oa above zero for the division in mix.
      if (sa == 0) continue;
      uint32_t& dp = d[x + ox];
      const int da = int(dp >> 24);
      if (sa == 255 || da == 0) {
        dp = sp;
        continue;
      }
      // The target counts only where the source lets it through. Alphas 128 over 128 give fs
      // 0.502, fd 0.25 and oa 0.752, stored as 192; dividing by oa brings the mixed colour back to
      // straight alpha.
      const float fs = sa / 255.0f, fd = da / 255.0f * (1.0f - fs);
      const float oa = fs + fd;
      auto mix = [&](int shift) {
        return int((float((sp >> shift) & 255) * fs + float((dp >> shift) & 255) * fd) / oa + 0.5f);
      };
      dp = Pack(int(oa * 255.0f + 0.5f), mix(16), mix(8), mix(0));
    }
  }
  SDL_UnlockSurface(src);
  SDL_UnlockSurface(dst);
}

void PixelOps::Desaturate(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t p = row[x];
      // The weights add up to 1, so the rounded result stays within 255; pure red gives 76.
      const int l = int(0.299f * ((p >> 16) & 255) + 0.587f * ((p >> 8) & 255) + 0.114f * (p & 255) + 0.5f);
      row[x] = Pack(int(p >> 24), l, l, l);
    }
  }
  SDL_UnlockSurface(surface);
}

void PixelOps::FillShape(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) row[x] |= 0x00FFFFFFu;
  }
  SDL_UnlockSurface(surface);
}

SurfacePtr PixelOps::Outlined(SDL_Surface* source, SDL_Color color, int widthPx) {
  SurfacePtr src = Convert(source);
  if (!src) return nullptr;
  if (widthPx <= 0) return src;
  const int w = src->w + 2 * widthPx, h = src->h + 2 * widthPx;
  SurfacePtr out = NewSurface(w, h);
  if (!out) return nullptr;
  // Alpha dilation: each output pixel takes the largest source alpha within
  // the disc of the outline's radius.
  std::vector<std::pair<int, int>> disc;
  // Offsets within the radius, centre included: a width of 1 gives the pixel and its four direct
  // neighbours, without the diagonals.
  for (int dy = -widthPx; dy <= widthPx; ++dy)
    for (int dx = -widthPx; dx <= widthPx; ++dx)
      if (dx * dx + dy * dy <= widthPx * widthPx) disc.emplace_back(dx, dy);
  std::vector<uint8_t> alpha(size_t(src->w) * src->h);
  for (int y = 0; y < src->h; ++y)
    for (int x = 0; x < src->w; ++x) alpha[size_t(y) * src->w + x] = uint8_t(Row(src.get(), y)[x] >> 24);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = Row(out.get(), y);
    for (int x = 0; x < w; ++x) {
      int best = 0;
      for (auto [dx, dy] : disc) {
        // Output coordinates are shifted back by the border to reach the source; offsets that
        // leave it count as transparent.
        const int sx = x - widthPx + dx, sy = y - widthPx + dy;
        if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;
        best = std::max(best, int(alpha[size_t(sy) * src->w + sx]));
        if (best == 255) break;
      }
      // The colour's own alpha scales the band: 128 of coverage with a colour alpha of 128 gives
      // 64.
      row[x] = Pack(best * color.a / 255, color.r, color.g, color.b);
    }
  }
  CompositeOver(out.get(), src.get(), widthPx, widthPx);
  return out;
}

int PixelOps::DistinctColours(SDL_Surface* surface, int limit) {
  SurfacePtr s = Convert(surface);
  if (!s) return 0;
  std::unordered_set<uint32_t> seen;
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = Row(s.get(), y);
    for (int x = 0; x < s->w; ++x) {
      // The whole pixel is the key, so the same colour at two alphas counts twice.
      seen.insert(row[x]);
      if (int(seen.size()) >= limit) return limit;
    }
  }
  return int(seen.size());
}

bool PixelOps::IsOpaque(SDL_Surface* surface) {
  if (!surface) return false;
  const SDL_PixelFormat* f = surface->format;
  // Without an alpha mask, transparency can still come from a palette or a colour key, so neither
  // is reported as opaque.
  if (f->Amask == 0) return !SDL_ISPIXELFORMAT_INDEXED(f->format) && !SDL_HasColorKey(surface);
  if (f->BytesPerPixel != 4) return false;  // not worth reading: drawn blended
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace engine
