// Which pictures look the same turned by less than a lap, and by how much.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/PixelOps.h"
#include "engine/render/TurnSymmetry.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A size × size picture of the straight-alpha colour `paint` gives each
// point (x, y from -1 to 1 across it), 4 × 4 samples a pixel.
engine::Resampler::Source Painted(int size, const std::function<uint32_t(double, double)>& paint) {
  engine::SurfacePtr s = engine::PixelOps::NewSurface(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 16; ++k) {
        const double px = (x + (k % 4 + 0.5) / 4) / size * 2 - 1, py = (y + (k / 4 + 0.5) / 4) / size * 2 - 1;
        const uint32_t c = paint(px, py);
        const double a = (c >> 24) / 255.0;
        for (int ch = 0; ch < 3; ++ch) sum[ch] += ((c >> (ch * 8)) & 0xff) * a;
        sum[3] += a;
      }
      uint32_t out = 0;
      if (sum[3] > 0)
        for (int ch = 0; ch < 3; ++ch) out |= uint32_t(std::lround(sum[ch] / sum[3])) << (ch * 8);
      out |= uint32_t(std::lround(sum[3] / 16 * 255)) << 24;
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = out;
    }
  return engine::Resampler::Prepare(*s, {0, 0, size, size});
}

// `rays` thin rays from the centre over a faint disc, as a win's burst.
uint32_t Burst(double x, double y, int rays) {
  const double r = std::hypot(x, y), a = std::atan2(y, x);
  const double gap = 2 * kPi / rays;
  const double off = std::abs(std::remainder(a, gap)) * r;  // distance from the nearest ray's axis
  if (r > 0.15 && r < 0.98 && off < 0.03 * (1 - r)) return 0xCCFFE08Au;
  return r < 0.95 ? 0x30FFE6A1u : 0;
}

TEST(TurnSymmetry, APictureRepeatsAfterItsSmallestTurnInSteps) {
  const struct {
    const char* what;
    std::function<uint32_t(double, double)> paint;
    float period;
  } cases[] = {
      {"twelve rays over a glow", [](double x, double y) { return Burst(x, y, 12); }, 30.0f},
      {"five rays", [](double x, double y) { return Burst(x, y, 5); }, 72.0f},
      {"a disc", [](double x, double y) { return std::hypot(x, y) < 0.8 ? 0xFF3366CCu : 0u; }, 6.0f},
      {"a square", [](double x, double y) { return std::abs(x) < 0.6 && std::abs(y) < 0.6 ? 0xFF20A040u : 0u; }, 90.0f},
      // Eight rays repeat each 45 degrees, no multiple of the steps: each 90.
      {"eight rays", [](double x, double y) { return Burst(x, y, 8); }, 90.0f},
      {"seven rays", [](double x, double y) { return Burst(x, y, 7); }, 360.0f},
      {"an arrow", [](double x, double y) { return (std::abs(y) < 0.15 && x > -0.8 && x < 0.5) ||
                                                         (x >= 0.5 && x < 0.9 && std::abs(y) < 0.9 - x) ? 0xFFFFFFFFu : 0u; },
       360.0f},
      {"twelve rays, one missing",
       [](double x, double y) { return std::abs(std::atan2(y, x)) < 0.1 && std::hypot(x, y) < 0.95 ? 0x30FFE6A1u : Burst(x, y, 12); },
       360.0f},
  };
  for (const auto& c : cases)
    for (int size : {128, 257}) EXPECT_EQ(engine::TurnPeriod(Painted(size, c.paint), 6.0f), c.period) << c.what << " at " << size;
}

TEST(TurnSymmetry, NothingToTurnSmallPicturesOrStepsThatMissALapGiveALap) {
  EXPECT_EQ(engine::TurnPeriod(engine::Resampler::Source{}, 6.0f), 360.0f);
  const auto clear = Painted(16, [](double, double) { return 0u; });
  EXPECT_EQ(engine::TurnPeriod(clear, 6.0f), 360.0f);
  const auto paintDisc = [](double x, double y) { return std::hypot(x, y) < 0.8 ? 0xFFFFFFFFu : 0u; };
  const auto disc = Painted(128, paintDisc);
  EXPECT_EQ(engine::TurnPeriod(disc, 7.0f), 360.0f);
  EXPECT_EQ(engine::TurnPeriod(disc, 0.0f), 360.0f);
  // Too small to tell a thin shape from the smear of its edges.
  EXPECT_EQ(engine::TurnPeriod(Painted(64, paintDisc), 6.0f), 360.0f);
}

}  // namespace
