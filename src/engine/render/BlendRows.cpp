/*
 * Blends rows of 32-bit pixels, with alpha in the top byte, in three ways. Each public function
 * takes four pixels at a time with SSE2 where available, then finishes the remaining pixels, or
 * the whole row without SSE2, with a scalar helper. Both paths must round alike, or a pixel's
 * colour would depend on its place in the row. PixelAlpha truncates with a shift by 8 while the
 * other two divide by 255, so they are not interchangeable even at full modulation: half-alpha
 * (128) white over white gives 253 in the first and 255 in Modulated.
 */
#include "engine/render/BlendRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::BlendRows {
namespace {

// x / 255 for x in [0, 255 * 255], without a division.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

inline uint32_t PixelAlphaOne(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  // The two ends need their own cases: the shift loses a little, so a clear pixel over 255 would
  // otherwise turn it into 254.
  if (a == 0) return d;
  if (a == 0xFF) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The alpha lane keeps its own value scaled by 255/256, as SDL's does.
    const uint32_t sm = shift == 24 ? 0xFF : a;
    uint32_t v = ((Channel(s, shift) * sm) >> 8) + ((Channel(d, shift) * (0xFF - a)) >> 8);
    if (v > 0xFF) v = 0xFF;
    out |= v << shift;
  }
  return out;
}

// Alpha is modulated first, then each colour is modulated and multiplied by that alpha, rounding
// down at each step. Colour 200 with modulation 128 gives 100, times alpha 128 gives 50; over 100
// the target adds 49, making 99. The source part is at most sa and the target part at most 255 -
// sa, so no sum spills into the next channel.
inline uint32_t ModulatedOne(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  const uint32_t sa = Div255(Channel(s, 24) * ma);
  const uint32_t sr = Div255(Div255(Channel(s, 16) * mr) * sa);
  const uint32_t sg = Div255(Div255(Channel(s, 8) * mg) * sa);
  const uint32_t sb = Div255(Div255(Channel(s, 0) * mb) * sa);
  const uint32_t inv = 0xFF - sa;
  const uint32_t r = sr + Div255(inv * Channel(d, 16)), g = sg + Div255(inv * Channel(d, 8));
  const uint32_t b = sb + Div255(inv * Channel(d, 0)), a = sa + Div255(inv * Channel(d, 24));
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Expects pr, pg and pb already multiplied by `a`, which keeps each sum within 255.
inline uint32_t FillOne(uint32_t d, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a) {
  const uint32_t inv = 0xFF - a;
  const uint32_t r = Div255(inv * Channel(d, 16)) + pr, g = Div255(inv * Channel(d, 8)) + pg;
  const uint32_t b = Div255(inv * Channel(d, 0)) + pb, na = Div255(inv * Channel(d, 24)) + a;
  return (na << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Eight 16-bit lanes (two pixels, B G R A each) divided by 255.
inline __m128i Div255x8(__m128i x) {
  // The largest sum, 65280, still fits an unsigned 16-bit lane; the shifts must be logical, since
  // such values have the top bit set.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i SpreadAlpha(__m128i px16) {
  // Alpha is lane 3 of each four-lane half; the low shuffle serves the first pixel and the high
  // one the second.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

}  // namespace

void PixelAlpha(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // OR-ing 0xFF over the alpha lane turns its multiplier into 255, matching `sm` in the scalar
  // helper.
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i all = _mm_set1_epi16(0xFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a32 = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a32, zero);
    const __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(0xFF));
    // Four clear pixels leave the target as it is, so it is neither read nor written.
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
      const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      const __m128i a = SpreadAlpha(s16);
      // For values up to 255, XOR with 0xFF equals 255 minus the value.
      const __m128i sm = _mm_or_si128(a, alphaLane), dm = _mm_xor_si128(a, all);
      out[half] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sm), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, dm), 8));
    }
    const __m128i blended = _mm_packus_epi16(out[0], out[1]);
    // In a mixed group the blend is computed for all four pixels, then clear ones take the target
    // back and opaque ones the source, as the scalar early returns do.
    const __m128i keep = _mm_and_si128(clear, d), take = _mm_and_si128(opaque, s);
    const __m128i mixed = _mm_andnot_si128(_mm_or_si128(clear, opaque), blended);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(mixed, _mm_or_si128(keep, take)));
  }
#endif
  for (; i < n; ++i) dst[i] = PixelAlphaOne(src[i], dst[i]);
}

void Modulated(const uint32_t* src, uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // _mm_set_epi16 lists the highest lane first, so this matches the B, G, R, A order of the
  // unpacked pixels.
  const __m128i mod = _mm_set_epi16(a, r, g, b, a, r, g, b);
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i all = _mm_set1_epi16(0xFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
      const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      const __m128i m = Div255x8(_mm_mullo_epi16(s16, mod));  // modulated, alpha included
      const __m128i sa = SpreadAlpha(m);
      // Colours times their alpha; the alpha lane times 255 stays itself.
      const __m128i pre = Div255x8(_mm_mullo_epi16(m, _mm_or_si128(_mm_and_si128(sa, colourLanes), alphaLane)));
      // Clear and opaque pixels need no masks here: the division is exact for multiples of 255, so
      // alpha 0 returns the target unchanged and alpha 255 drops it.
      const __m128i rest = Div255x8(_mm_mullo_epi16(_mm_xor_si128(sa, all), d16));
      out[half] = _mm_add_epi16(pre, rest);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(out[0], out[1]));
  }
#endif
  for (; i < n; ++i) dst[i] = ModulatedOne(src[i], dst[i], r, g, b, a);
}

void Fill(uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // The colour is the same for the whole row, so it is multiplied by alpha once, outside the
  // loops.
  const uint32_t pr = Div255(uint32_t(r) * a), pg = Div255(uint32_t(g) * a), pb = Div255(uint32_t(b) * a);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv = _mm_set1_epi16(short(0xFF - a));
  const __m128i add = _mm_set_epi16(a, short(pr), short(pg), short(pb), a, short(pr), short(pg), short(pb));
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)), add);
    const __m128i hi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)), add);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  // Takes the last zero to three pixels after the vector loop.
  for (; i < n; ++i) dst[i] = FillOne(dst[i], pr, pg, pb, a);
}

}  // namespace engine::BlendRows
