#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Resampler.h"

namespace {

using engine::Resampler;

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kClear = 0;

// A w × h picture from its pixels, row by row.
engine::SurfacePtr Picture(int w, int h, const std::vector<uint32_t>& pixels) {
  engine::SurfacePtr s = engine::PixelOps::NewSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixels[size_t(y * w + x)];
  return s;
}

struct Turned {
  SDL_Rect box;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {  // target pixel (x, y)
    if (x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h) return kClear;
    return pixels[size_t((y - box.y) * box.w + (x - box.x))];
  }
};

Turned Turn(SDL_Surface* s, const Resampler::Pose& pose) {
  Turned t;
  t.box = Resampler::Bounds(pose);
  t.pixels.assign(size_t(t.box.w * t.box.h), 0xDEADBEEFu);  // every pixel must be written
  Resampler::Turn(Resampler::Prepare(*s, {0, 0, s->w, s->h}), pose, t.box, t.pixels.data(), t.box.w * 4);
  return t;
}

TEST(Resampler, PicturesLandTurnedClockwiseAndMirroredAsSdlDrawsThem) {
  // A 4 × 2 picture: red left half, green right half; drawn centred on
  // (10, 10) at its own size, so right angles keep whole pixels.
  std::vector<uint32_t> px(8);
  for (int i = 0; i < 8; ++i) px[size_t(i)] = (i % 4) < 2 ? kRed : kGreen;
  auto pic = Picture(4, 2, px);
  const struct {
    float degrees;
    int flip;
    int redX, redY, greenX, greenY;  // a pixel of each half after turning
  } cases[] = {
      {0, SDL_FLIP_NONE, 8, 9, 11, 9},
      {90, SDL_FLIP_NONE, 9, 8, 9, 11},    // clockwise: the left end goes up
      {180, SDL_FLIP_NONE, 11, 10, 8, 10},
      {-90, SDL_FLIP_NONE, 10, 11, 10, 8},
      {0, SDL_FLIP_HORIZONTAL, 11, 9, 8, 9},
      {90, SDL_FLIP_HORIZONTAL, 9, 11, 9, 8},  // mirrored first, then turned
  };
  for (const auto& c : cases) {
    const Turned t = Turn(pic.get(), {10, 10, 4, 2, c.degrees, c.flip});
    EXPECT_EQ(t.At(c.redX, c.redY), kRed) << c.degrees << " flip " << c.flip;
    EXPECT_EQ(t.At(c.greenX, c.greenY), kGreen) << c.degrees << " flip " << c.flip;
    for (uint32_t p : t.pixels) EXPECT_NE(p, 0xDEADBEEFu);
  }
}

TEST(Resampler, UnturnedAtItsOwnSizeCopiesThePixelsExactly) {
  std::vector<uint32_t> px;
  for (int i = 0; i < 12; ++i) px.push_back(i % 3 == 0 ? kBlue : i % 3 == 1 ? 0x80FF8000u : kClear);
  auto pic = Picture(4, 3, px);
  // Centre (12, 6.5): the picture covers pixels 10..13 × 5..7.
  const Turned t = Turn(pic.get(), {12, 6.5f, 4, 3, 0, SDL_FLIP_NONE});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint32_t want = px[size_t(y * 4 + x)], got = t.At(10 + x, 5 + y);
      EXPECT_EQ(got >> 24, want >> 24) << x << "," << y;
      if (want >> 24) {
        for (int shift : {0, 8, 16}) EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), 1);
      }
    }
  EXPECT_EQ(t.At(9, 6), kClear);
  EXPECT_EQ(t.At(14, 6), kClear);
}

TEST(Resampler, SoftEdgesKeepTheColourInsteadOfDarkening) {
  // A white square turned 45°: the edge pixels are partly transparent but
  // still white, or they would draw a dark seam over any background.
  auto pic = Picture(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu));
  const Turned t = Turn(pic.get(), {20, 20, 8, 8, 45, SDL_FLIP_NONE});
  int partial = 0;
  for (uint32_t p : t.pixels) {
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    ++partial;
    EXPECT_GE(p & 0xFF, 250u) << std::hex << p;
  }
  EXPECT_GT(partial, 8);
  EXPECT_EQ(t.At(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(t.At(20, 16), 0xFFFFFFFFu);  // the top corner is 5.7 pixels up
  EXPECT_EQ(t.At(15, 15), kClear);       // where the unturned corner was
}

TEST(Resampler, BadInputGivesAClearPicture) {
  auto pic = Picture(2, 2, std::vector<uint32_t>(4, kRed));
  // Another pixel format, or a part outside the surface: nothing to turn.
  engine::SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24));
  EXPECT_TRUE(Resampler::Prepare(*rgb, {0, 0, 2, 2}).pixels.empty());
  EXPECT_TRUE(Resampler::Prepare(*pic, {1, 1, 2, 2}).pixels.empty());
  const Resampler::Pose pose{5, 5, 2, 2, 30, SDL_FLIP_NONE};
  const SDL_Rect box = Resampler::Bounds(pose);
  std::vector<uint32_t> out(size_t(box.w * box.h), 0x12345678u);
  Resampler::Turn(Resampler::Source{}, pose, box, out.data(), box.w * 4);
  for (uint32_t p : out) EXPECT_EQ(p, kClear);
}

}  // namespace
