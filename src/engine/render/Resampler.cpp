#include "engine/render/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFrac = 16;  // fixed-point bits of source coordinates
constexpr double kOne = 1 << kFrac;

// Source texel coordinates (texel centres at whole numbers) of a target
// pixel centre: u = u0 + ux * X + uy * Y, likewise v.
struct Inverse {
  double u0, ux, uy, v0, vx, vy;
};

Inverse InverseOf(const Resampler::Pose& p, int sw, int sh) {
  const double t = p.degrees * kPi / 180.0, c = std::cos(t), s = std::sin(t);
  const double kx = (p.flip & SDL_FLIP_HORIZONTAL) ? -1.0 : 1.0, ky = (p.flip & SDL_FLIP_VERTICAL) ? -1.0 : 1.0;
  // Unturn the offset from the centre, undo the mirror, scale to texels.
  const double sx = sw / double(p.w), sy = sh / double(p.h);
  const double ox = 0.5 - p.cx, oy = 0.5 - p.cy;  // pixel X's centre is X + 0.5
  Inverse m;
  m.ux = c * kx * sx;
  m.uy = s * kx * sx;
  m.vx = -s * ky * sy;
  m.vy = c * ky * sy;
  m.u0 = (ox * c + oy * s) * kx * sx + sw * 0.5 - 0.5;
  m.v0 = (-ox * s + oy * c) * ky * sy + sh * 0.5 - 0.5;
  return m;
}

// Narrows [lo, hi] to the X where vmin < a + b X < vmax.
void Narrow(double a, double b, double vmin, double vmax, double& lo, double& hi) {
  if (std::abs(b) < 1e-12) {
    if (!(a > vmin && a < vmax)) hi = lo - 1;
    return;
  }
  double x0 = (vmin - a) / b, x1 = (vmax - a) / b;
  if (x0 > x1) std::swap(x0, x1);
  lo = std::max(lo, x0);
  hi = std::min(hi, x1);
}

// a + (b - a) * f / 256 on all four 8-bit channels, two at a time.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

// Bilinear of the four taps at `t` (row `stride` pixels long), weights out
// of 256: down the two columns first, then across. Both forms give the same
// pixels.
#if defined(__SSE2__)
inline uint32_t Bilinear(const uint32_t* t, int stride, uint32_t fu, uint32_t fv) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + stride)), zero);
  const __m128i v1 = _mm_set1_epi16(short(fv)), v0 = _mm_sub_epi16(full, v1);
  // Each sum is at most 255 * 256: it fits the 16-bit lanes.
  const __m128i columns =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, v0), _mm_mullo_epi16(bottom, v1)), 8);
  const __m128i u1 = _mm_set1_epi16(short(fu)), u0 = _mm_sub_epi16(full, u1);
  const __m128i weighted = _mm_mullo_epi16(columns, _mm_unpacklo_epi64(u0, u1));
  const __m128i across = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(across, across)));
}
#else
inline uint32_t Bilinear(const uint32_t* t, int stride, uint32_t fu, uint32_t fv) {
  return Lerp(Lerp(t[0], t[stride], fv), Lerp(t[1], t[stride + 1], fv), fu);
}
#endif

// 255 * 2^16 / a, for taking premultiplied colour back to straight.
const std::array<uint32_t, 256>& Reciprocals() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
    return t;
  }();
  return table;
}

inline uint32_t Straight(uint32_t p, const std::array<uint32_t, 256>& recip) {
  const uint32_t a = p >> 24;
  if (a == 255 || a == 0) return a ? p : 0;
  const uint32_t k = recip[a];
  const auto ch = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xff) * k + 0x8000) >> 16); };
  return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

Resampler::Source Resampler::Prepare(const SDL_Surface& surface, const SDL_Rect& from) {
  Source s;
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || from.w <= 0 || from.h <= 0 || from.x < 0 ||
      from.y < 0 || from.x + from.w > surface.w || from.y + from.h > surface.h)
    return s;
  s.w = from.w;
  s.h = from.h;
  const int stride = s.w + 2;
  s.pixels.assign(size_t(stride) * size_t(s.h + 2), 0u);
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                        (from.y + y) * surface.pitch) +
                      from.x;
    uint32_t* dst = &s.pixels[size_t(y + 1) * stride + 1];
    for (int x = 0; x < s.w; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      if (a == 255 || a == 0) {
        dst[x] = a ? p : 0;
        continue;
      }
      const auto ch = [&](int shift) { return ((((p >> shift) & 0xff) * a + 127) / 255) << shift; };
      dst[x] = (a << 24) | ch(16) | ch(8) | ch(0);
    }
  }
  return s;
}

SDL_Rect Resampler::Bounds(const Pose& p) {
  // The soft edge reaches half a texel beyond the rectangle; a pixel of
  // margin holds it at the scales sprites are drawn.
  const double t = p.degrees * kPi / 180.0, c = std::abs(std::cos(t)), s = std::abs(std::sin(t));
  const double hw = (c * p.w + s * p.h) * 0.5 + 1.0, hh = (s * p.w + c * p.h) * 0.5 + 1.0;
  const int x0 = int(std::floor(p.cx - hw)), y0 = int(std::floor(p.cy - hh));
  return {x0, y0, int(std::ceil(p.cx + hw)) - x0, int(std::ceil(p.cy + hh)) - y0};
}

void Resampler::Turn(const Source& source, const Pose& pose, const SDL_Rect& box, void* out, int pitch) {
  for (int y = 0; y < box.h; ++y) std::memset(static_cast<uint8_t*>(out) + y * pitch, 0, size_t(box.w) * 4);
  if (source.w <= 0 || source.h <= 0 || !(pose.w > 0 && pose.h > 0)) return;
  const int sw = source.w, sh = source.h, stride = sw + 2;
  Inverse m = InverseOf(pose, sw, sh);
  m.u0 += m.ux * box.x + m.uy * box.y;  // relative to the box's own pixels
  m.v0 += m.vx * box.x + m.vy * box.y;
  const int32_t du = int32_t(std::lround(m.ux * kOne)), dv = int32_t(std::lround(m.vx * kOne));
  // Texel (-1, -1) of the picture, the corner of its border.
  const uint32_t* base = source.pixels.data();
  const auto& recip = Reciprocals();
  for (int y = 0; y < box.h; ++y) {
    const double ua = m.u0 + m.uy * y, va = m.v0 + m.vy * y;
    // The pixels whose four taps touch the picture: -1 < u < sw, -1 < v < sh.
    double lo = 0, hi = box.w - 1;
    Narrow(ua, m.ux, -1.0, double(sw), lo, hi);
    Narrow(va, m.vx, -1.0, double(sh), lo, hi);
    const int x0 = std::max(0, int(std::ceil(lo))), x1 = std::min(box.w, int(std::floor(hi)) + 1);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + y * pitch);
    // Fixed point from the span's first pixel (exact there), then stepped.
    int32_t u = int32_t(std::lround((ua + m.ux * x0) * kOne)), v = int32_t(std::lround((va + m.vx * x0) * kOne));
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
      const int i = u >> kFrac, j = v >> kFrac;  // floor: the shift is arithmetic
      // Stepping may stray past the span's ends by a rounding.
      if (i < -1 || j < -1 || i >= sw || j >= sh) continue;
      const uint32_t* t = base + (j + 1) * stride + (i + 1);
      if ((t[0] | t[1] | t[stride] | t[stride + 1]) == 0) continue;
      const uint32_t fu = (uint32_t(u) >> (kFrac - 8)) & 0xff, fv = (uint32_t(v) >> (kFrac - 8)) & 0xff;
      row[x] = Straight(Bilinear(t, stride, fu, fv), recip);
    }
  }
}

}  // namespace engine
