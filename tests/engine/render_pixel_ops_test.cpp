#include <gtest/gtest.h>

#include "engine/render/PixelOps.h"
#include "surface_pixels.h"

namespace {

using engine::PixelOps;

TEST(PixelOps, OutlineFollowsTheAlphaAndKeepsTheSourceOnTop) {
  auto src = PixelOps::NewSurface(5, 5);
  Px(src.get(), 2, 2) = 0xFFFF0000;  // one opaque red pixel
  // A width of 2 adds two pixels on every side: 5 + 2 × 2 = 9, and the source pixel moves from (2,
  // 2) to (4, 4). From there (5, 5) is about 1.4 away and inside the band, while (6, 6) is about
  // 2.8 away and outside.
  auto out = PixelOps::Outlined(src.get(), {0, 0, 255, 255}, 2);
  ASSERT_EQ(out->w, 9);
  ASSERT_EQ(out->h, 9);
  EXPECT_EQ(Px(out.get(), 4, 4), 0xFFFF0000u);  // the source pixel
  EXPECT_EQ(Px(out.get(), 6, 4), 0xFF0000FFu);  // two away: the band
  EXPECT_EQ(Px(out.get(), 5, 5), 0xFF0000FFu);  // the diagonal inside the disc
  EXPECT_EQ(Px(out.get(), 6, 6) >> 24, 0u);     // outside the disc
  EXPECT_EQ(Px(out.get(), 0, 0) >> 24, 0u);
}

TEST(PixelOps, CompositeOverTransparentKeepsColourAndBlendsAlpha) {
  auto dst = PixelOps::NewSurface(2, 1);
  auto src = PixelOps::NewSurface(2, 1);
  Px(src.get(), 0, 0) = 0x80FF0000;  // half-transparent red over nothing
  Px(dst.get(), 1, 0) = 0xFF0000FF;
  Px(src.get(), 1, 0) = 0x80FF0000;  // over opaque blue
  // Alpha 0x80 is 128 / 255, about half: over blue, red becomes 128 and blue 255 - 128 = 127. Over
  // nothing, the red must stay at full strength with only the alpha at half.
  PixelOps::CompositeOver(dst.get(), src.get(), 0, 0);
  EXPECT_EQ(Px(dst.get(), 0, 0), 0x80FF0000u);  // no dark fringe
  const uint32_t mixed = Px(dst.get(), 1, 0);
  EXPECT_EQ(mixed >> 24, 0xFFu);
  EXPECT_NEAR(int((mixed >> 16) & 255), 128, 2);
  EXPECT_NEAR(int(mixed & 255), 127, 2);
}

TEST(PixelOps, DesaturateKeepsAlphaAndLuminance) {
  auto s = PixelOps::NewSurface(1, 1);
  Px(s.get(), 0, 0) = 0x7F00FF00;  // green, half alpha
  PixelOps::Desaturate(s.get());
  EXPECT_EQ(Px(s.get(), 0, 0), 0x7F969696u);  // 0.587 × 255 = 150
}

TEST(PixelOps, ScalingDoesNotBleedTransparentBlackIntoEdges) {
  auto s = PixelOps::NewSurface(2, 1);
  Px(s.get(), 0, 0) = 0xFFFFFFFF;  // white next to transparent black
  auto big = PixelOps::Scaled(s.get(), 8, 1);
  for (int x = 0; x < 8; ++x) {
    const uint32_t p = Px(big.get(), x, 0);
    // Fully transparent pixels are skipped, since their colour never shows. Any pixel with some
    // alpha must be pure white, or the clear neighbour's black has leaked in.
    if (p >> 24) EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << x;
  }
}

}  // namespace

namespace {

TEST(PixelOps, IsOpaqueLooksAtEveryPixelsAlpha) {
  auto opaque = engine::PixelOps::NewSurface(3, 2);
  SDL_FillRect(opaque.get(), nullptr, 0xFF336699);
  EXPECT_TRUE(engine::PixelOps::IsOpaque(opaque.get()));
  // Index 2 of the second row is the last of the 3 × 2 pixels, and 0xFE is just one step below
  // opaque, so neither an early stop nor a tolerance would pass.
  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(opaque->pixels) + opaque->pitch)[2] = 0xFE336699;
  EXPECT_FALSE(engine::PixelOps::IsOpaque(opaque.get()));  // the last pixel
  engine::SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24));
  EXPECT_TRUE(engine::PixelOps::IsOpaque(rgb.get()));  // no alpha at all
  EXPECT_FALSE(engine::PixelOps::IsOpaque(nullptr));
}

}  // namespace
