#include "engine/render/TurnSymmetry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGrid = 40;  // samples a side
// Turned by its period a picture differs from itself only as much as
// sampling it between its texels does (the soft edges smear), and that is
// little against what it holds; a shape that moved (one ray of twelve
// missing) differs by more.
constexpr double kSmearMargin = 1.3;
constexpr double kSlackOfHeld = 0.004;
constexpr double kMostOfHeld = 0.08;
// Below this many texels a side, the smear hides shapes as large as a ray.
constexpr int kMinSide = 96;

// Premultiplied texel (i, j) of the picture; clear off its edge.
uint32_t Texel(const Resampler::Source& s, int i, int j) {
  if (i < -1 || j < -1 || i > s.w || j > s.h) return 0;
  return s.pixels[size_t(j + 1) * size_t(s.w + 2) + size_t(i + 1)];
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xff); }

// Bilinear sample at texel coordinates (u, v), texel centres whole.
void Sample(const Resampler::Source& s, double u, double v, double out[4]) {
  const double fu = u - std::floor(u), fv = v - std::floor(v);
  const int i = int(std::floor(u)), j = int(std::floor(v));
  const uint32_t t[4] = {Texel(s, i, j), Texel(s, i + 1, j), Texel(s, i, j + 1), Texel(s, i + 1, j + 1)};
  const double w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
  for (int c = 0; c < 4; ++c) {
    out[c] = 0;
    for (int k = 0; k < 4; ++k) out[c] += w[k] * Channel(t[k], c * 8);
  }
}

// The mean difference, per sample and channel, between the picture at a
// grid of its texels and `at` each of them (texel coordinates in, texel
// coordinates out); in `held`, the mean of its own channels there.
double MeanDifference(const Resampler::Source& s, const std::function<void(double&, double&, int)>& at,
                      double* held = nullptr) {
  double diff = 0, sum = 0;
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      const int i = gx * s.w / kGrid, j = gy * s.h / kGrid;
      double u = i, v = j;
      at(u, v, gy * kGrid + gx);
      double there[4];
      Sample(s, u, v, there);
      const uint32_t here = Texel(s, i, j);
      for (int ch = 0; ch < 4; ++ch) {
        diff += std::abs(there[ch] - Channel(here, ch * 8));
        sum += Channel(here, ch * 8);
      }
    }
  const double n = double(kGrid) * kGrid * 4;
  if (held) *held = sum / n;
  return diff / n;
}

// What sampling between texels alone makes of the picture: each sample
// moved by a fraction of a texel, as turned samples land.
double Smear(const Resampler::Source& s) {
  return MeanDifference(s, [](double& u, double& v, int n) {
    // A fixed spread of fractions over the samples (golden-ratio steps).
    u += std::fmod(n * 0.6180339887, 1.0) - 0.5;
    v += std::fmod(n * 0.7548776662 + 0.25, 1.0) - 0.5;
  });
}

double Turned(const Resampler::Source& s, double degrees, double* held) {
  const double t = degrees * kPi / 180.0, c = std::cos(t), sn = std::sin(t);
  // About the picture's centre; texel i's centre is at pixel i + 0.5.
  const double cx = s.w * 0.5, cy = s.h * 0.5;
  return MeanDifference(
      s,
      [&](double& u, double& v, int) {
        const double x = u + 0.5 - cx, y = v + 0.5 - cy;
        u = x * c - y * sn + cx - 0.5;
        v = x * sn + y * c + cy - 0.5;
      },
      held);
}

}  // namespace

float TurnPeriod(const Resampler::Source& source, float stepDegrees) {
  if (source.w < kMinSide || source.h < kMinSide || !(stepDegrees > 0)) return 360.0f;
  const int steps = int(std::lround(360.0f / stepDegrees));
  if (std::abs(steps * stepDegrees - 360.0f) > 1e-3f) return 360.0f;
  const double smear = Smear(source);
  // The same after k steps, a picture is the same after every multiple of
  // k: the smallest k (a divisor of a lap) that passes is its period.
  for (int k = 1; k < steps; ++k)
    if (steps % k == 0) {
      double held = 0;
      const int degrees = int(std::lround(k * stepDegrees));
      const double d = Turned(source, degrees, &held);
      // Half turns, and quarter turns of a picture whose sides are both even
      // or both odd, take texel centres to texel centres: nothing smears.
      const bool exact = degrees % 180 == 0 || (degrees % 90 == 0 && (source.w - source.h) % 2 == 0);
      const double allowed = (exact ? 0.0 : kSmearMargin * smear) + kSlackOfHeld * held;
      if (held > 0 && d <= kMostOfHeld * held && d <= allowed)
        return float(k) * stepDegrees;
    }
  return 360.0f;
}

}  // namespace engine
