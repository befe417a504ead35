/*
 * Checks whole-number scaling of software surfaces: nearest-pixel enlargement and the choice of a
 * reduction factor. The enlargement tests number the source pixels, fill the target with a marker
 * colour and compare every target pixel, so a misplaced block and a stray write both show.
 */
#include "engine/render/Upscale.h"

#include <gtest/gtest.h>

#include "engine/render/PixelOps.h"
#include "surface_pixels.h"

namespace {

TEST(Upscale, EachPixelOfTheAreaBecomesABlockCutToTheTarget) {
  engine::SurfacePtr from = engine::PixelOps::NewSurface(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) Px(from.get(), x, y) = 0xFF000000u | uint32_t(y * 3 + x + 1);
  // Two pixels short on the right: the last column's blocks are cut.
  engine::SurfacePtr to = engine::PixelOps::NewSurface(7, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) Px(to.get(), x, y) = 0xDEADBEEFu;
  engine::UpscaleNearest(*from, {1, 0, 2, 2}, *to, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      // The area's offset is scaled too: source x 1 lands at 3, so columns 0 to 2 keep the marker.
      // At (6, 3) the value is 3 + 2 + 1 = 6.
      const uint32_t want = x < 3 ? 0xDEADBEEFu : 0xFF000000u | uint32_t((y / 3) * 3 + x / 3 + 1);
      EXPECT_EQ(Px(to.get(), x, y), want) << x << "," << y;
    }
}

TEST(Upscale, DoublingFillsEveryPairAndCutsAnOddEdge) {
  // Factor 2 takes its own path; an odd target keeps half of the last block.
  engine::SurfacePtr from = engine::PixelOps::NewSurface(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) Px(from.get(), x, y) = 0xFF000000u | uint32_t(y * 4 + x + 1);
  engine::SurfacePtr to = engine::PixelOps::NewSurface(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) Px(to.get(), x, y) = 0xDEADBEEFu;
  engine::UpscaleNearest(*from, {1, 1, 3, 2}, *to, 2);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      // Source (1, 1) lands at (2, 2), leaving two marker rows and columns.
      const bool inside = x >= 2 && y >= 2;
      const uint32_t want = inside ? 0xFF000000u | uint32_t((y / 2) * 4 + x / 2 + 1) : 0xDEADBEEFu;
      EXPECT_EQ(Px(to.get(), x, y), want) << x << "," << y;
    }
}

TEST(Upscale, TheFactorIsTheLeastThatBringsThePictureUnderTheBound) {
  // The bound applies after both sides are divided: 2880 x 6240 by 2 still has 4,492,800 pixels,
  // by 3 it has 1,996,800. The 405 x 877 row stops at 16 with over 1,000 left.
  const struct {
    int w, h;
    long long max;
    int factor;
  } cases[] = {{720, 1560, 2'600'000, 1}, {1440, 3120, 2'600'000, 2}, {1080, 2340, 2'600'000, 1},
               {2160, 4680, 2'600'000, 2}, {2880, 6240, 2'600'000, 3}, {405, 877, 100, 16}, {0, 0, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(engine::DownscaleFactor(c.w, c.h, c.max), c.factor) << c.w << "x" << c.h;
}

}  // namespace
