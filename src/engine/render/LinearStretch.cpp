/*
 * Stretches a 32-bit picture using 16.16 fixed-point source positions and blend weights out of
 * 128. Plan has to succeed first: it works out both axes and stores a source column and weight for
 * each target column. Row then finds its two source rows from the vertical axis and blends them
 * through those stored columns. Row only reads the plan, so rows can be made in whatever order.
 */
#include "engine/render/LinearStretch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;

uint32_t Index(int fp) { return uint32_t(fp) >> 16; }
uint16_t Weight(int fp) { return uint16_t(uint32_t(fp >> (16 - kPrecision)) & (kOne - 1)); }

}  // namespace

// The pads count target pixels whose centre falls before the first source centre or beyond the
// last pair of them. Stretching 2 to 4 gives step 32768 and start -16384, so the positions are
// -16384, 16384, 49152 and 81920: one pad at each end, with weights 32 and 96 between.
LinearStretch::Axis LinearStretch::AxisOf(int srcN, int dstN) {
  Axis a;
  a.step = int((uint32_t(srcN) << 16) / uint32_t(dstN));
  // The first target pixel's centre in source coordinates, rounded as
  // SDL rounds it, less half a pixel.
  const int half = 1 << 15;
  const int64_t hi = int64_t(a.step) * (half >> 16), lo = int64_t(a.step) * (half & 0xFFFF);
  a.start = int(hi + ((lo + 0x8000) >> 16)) - half;
  int fp = a.start;
  for (int i = 0; i < dstN; ++i, fp += a.step) {
    if (fp < 0) {
      ++a.leftPad;
    } else if (int(Index(fp)) > srcN - 2) {
      ++a.rightPad;
    }
  }
  return a;
}

bool LinearStretch::Plan(int srcW, int srcH, int dstW, int dstH) {
  // Blending reads a pixel and its neighbour, so each side needs two. A refusal leaves the earlier
  // plan as it was.
  if (srcW < 2 || srcH < 2 || dstW < 1 || dstH < 1 || srcW > 0xFFFF || srcH > 0xFFFF || dstW > 0xFFFF ||
      dstH > 0xFFFF)
    return false;
  srcH_ = srcH;
  dstH_ = dstH;
  rows_ = AxisOf(srcH, dstH);
  const Axis cols = AxisOf(srcW, dstW);
  column_.assign(size_t(dstW), 0);
  weight_.assign(size_t(dstW), 0);
  const int middleEnd = dstW - cols.rightPad;
  int fp = cols.start + cols.leftPad * cols.step;
  for (int x = 0; x < dstW; ++x) {
    if (x < cols.leftPad) continue;  // the first column, whole
    if (x >= middleEnd) {
      // Starting one column short keeps the two-pixel read inside the row; weight 128 then picks
      // the right one alone.
      column_[size_t(x)] = srcW - 2;  // the last column, whole
      weight_[size_t(x)] = kOne;
      continue;
    }
    column_[size_t(x)] = int(Index(fp));
    weight_[size_t(x)] = Weight(fp);
    fp += cols.step;
  }
  return true;
}

void LinearStretch::Row(const uint8_t* src, int pitch, int y, int x0, int x1, uint32_t* out) const {
  const int fp = rows_.start + y * rows_.step;
  const bool padded = y < rows_.leftPad || y > dstH_ - 1 - rows_.rightPad;
  const int index = padded ? (y < rows_.leftPad ? 0 : srcH_ - 1) : int(Index(fp));
  const int h0 = padded ? 0 : Weight(fp), h1 = kOne - h0;
  const auto* top = reinterpret_cast<const uint32_t*>(src + size_t(index) * pitch);
  // A padded row is blended with itself, because index + 1 would lie below the picture at the
  // bottom edge.
  const auto* bottom = padded ? top : reinterpret_cast<const uint32_t*>(src + size_t(index + 1) * pitch);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i vh0 = _mm_set1_epi16(short(h0)), vh1 = _mm_set1_epi16(short(h1));
  for (int x = x0; x < x1; ++x) {
    const int c = column_[size_t(x)], w = weight_[size_t(x)];
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c));
    // Down first (both columns), then across, rounded once at the end.
    __m128i k = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), vh1),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), vh0));
    // Interleaves left and right channels so that madd yields left * (128 - w) + right * w. The
    // column sums reach at most 255 * 128 = 32640, which fits madd's signed 16-bit lanes.
    const __m128i pairs = _mm_unpackhi_epi16(_mm_unpacklo_epi64(k, k), k);
    const __m128i weights = _mm_set_epi16(short(w), short(kOne - w), short(w), short(kOne - w), short(w),
                                          short(kOne - w), short(w), short(kOne - w));
    k = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), kPrecision * 2);
    k = _mm_packs_epi32(k, k);
    out[x - x0] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(k, k)));
  }
#else
  for (int x = x0; x < x1; ++x) {
    const int c = column_[size_t(x)], w = weight_[size_t(x)];
    uint32_t p = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const auto ch = [&](const uint32_t* row, int i) { return int((row[i] >> shift) & 0xFF); };
      const int left = ch(top, c) * h1 + ch(bottom, c) * h0, right = ch(top, c + 1) * h1 + ch(bottom, c + 1) * h0;
      int v = (left * (kOne - w) + right * w) >> (kPrecision * 2);
      p |= uint32_t(v > 255 ? 255 : v) << shift;
    }
    out[x - x0] = p;
  }
#endif
}

}  // namespace engine
