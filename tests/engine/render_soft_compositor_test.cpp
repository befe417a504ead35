// The compositor must write exactly the pixels SDL's software renderer
// writes: every case is drawn both ways and compared pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <random>
#include <vector>

#include "engine/render/BlendRows.h"
#include "engine/render/DrawList.h"
#include "engine/render/LinearStretch.h"
#include "engine/render/PixelOps.h"
#include "engine/render/SoftCompositor.h"

namespace {

using engine::DrawCommand;
using engine::SurfacePtr;

// Random pixels with plenty of the alphas that take their own paths.
uint32_t RandomPixel(std::mt19937& rng) {
  // Two draws per pixel: the first gives the pixel, the second chooses its alpha. A quarter become
  // fully transparent but keep their colour bits, a quarter become opaque, and half keep the alpha
  // drawn, so 0x80123456 may turn into 0x00123456 or 0xFF123456 or stay as it is.
  const uint32_t p = rng();
  switch (rng() % 4) {
    case 0: return p & 0x00FFFFFFu;
    case 1: return p | 0xFF000000u;
    default: return p;
  }
}

SurfacePtr RandomSurface(int w, int h, std::mt19937& rng) {
  SurfacePtr s = engine::PixelOps::NewSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = RandomPixel(rng);
  return s;
}

// Copies row by row because pitch counts bytes and may exceed w * 4. The result has no padding, so
// two surfaces of different pitch compare equal, and pixel (x, y) is at index y * w + x.
std::vector<uint32_t> PixelsOf(const SDL_Surface* s) {
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// One target drawn by SDL and one by the compositor, both starting from
// the same random background, with the same textures.
struct Pair {
  static constexpr int kW = 61, kH = 47;  // odd sizes: rows end off the four-pixel step
  // Each renderer draws straight into its surface without owning it. The surfaces are released
  // only after the destructor body has destroyed the renderers.
  SurfacePtr bySdl, direct;
  SDL_Renderer* sdl = nullptr;
  SDL_Renderer* own = nullptr;
  std::unique_ptr<engine::SoftCompositor> compositor;

  explicit Pair(std::mt19937& rng) {
    bySdl = RandomSurface(kW, kH, rng);
    direct = engine::PixelOps::NewSurface(kW, kH);
    // With blending off, the blit copies all four channels unchanged. A blended copy would weigh
    // the background by its own random alpha, and the two targets would differ before anything was
    // drawn.
    SDL_SetSurfaceBlendMode(bySdl.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(bySdl.get(), nullptr, direct.get(), nullptr);
    sdl = SDL_CreateSoftwareRenderer(bySdl.get());
    own = SDL_CreateSoftwareRenderer(direct.get());
    compositor = std::make_unique<engine::SoftCompositor>(own, direct.get());
  }
  ~Pair() {
    // The compositor was built on own and direct, so it goes before them. Destroying a renderer
    // also frees its textures, which is why nothing here releases what Textures made.
    compositor.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyRenderer(own);
  }
  // The same picture as a texture of each renderer.
  std::pair<SDL_Texture*, SDL_Texture*> Textures(const SDL_Surface* picture, int access) {
    // A texture can be drawn only by the renderer that created it, so the picture is uploaded
    // twice. Element 0 is for sdl, element 1 for own.
    SDL_Texture* t[2];
    SDL_Renderer* r[2] = {sdl, own};
    for (int i = 0; i < 2; ++i) {
      t[i] = SDL_CreateTexture(r[i], SDL_PIXELFORMAT_ARGB8888, access, picture->w, picture->h);
      SDL_UpdateTexture(t[i], nullptr, picture->pixels, picture->pitch);
      // Linear filtering is what the stretched cases compare; it has no effect on copies drawn at
      // their own size.
      SDL_SetTextureScaleMode(t[i], SDL_ScaleModeLinear);
    }
    return {t[0], t[1]};
  }
};

TEST(SoftCompositor, DrawsEveryCaseWithTheSoftwareRenderersPixels) {
  struct Case {
    const char* what;
    DrawCommand::Kind kind;
    SDL_FRect dst;
    SDL_Color color;
    bool blend;
    SDL_Rect clip;  // w == 0: none
    // The size of the picture. When it equals the size of dst the copy is unscaled, as with 33 x
    // 21 onto 33 x 21; 20 x 16 onto 45 x 37 is stretched. Fills leave it at 0 and get no texture.
    int texW = 0, texH = 0;
    bool drawnHere = true;  // false: the compositor leaves it to SDL
  };
  const SDL_Color white{255, 255, 255, 255};
  const Case cases[] = {
      {"opaque fill", DrawCommand::Kind::Fill, {3.7f, 2.2f, 40.9f, 30.5f}, {10, 200, 30, 255}, false, {}},
      {"translucent fill", DrawCommand::Kind::Fill, {-5, -5, 80, 80}, {250, 20, 130, 179}, true, {}},
      {"faint fill in a clip", DrawCommand::Kind::Fill, {0, 0, 61, 47}, {1, 2, 3, 1}, true, {5, 6, 23, 17}},
      {"fill thinner than a pixel", DrawCommand::Kind::Fill, {10.2f, 10, 0.4f, 0.3f}, {90, 90, 90, 128}, true, {}},
      {"plain blended copy", DrawCommand::Kind::Copy, {4.6f, 3.1f, 33, 21}, white, true, {}, 33, 21},
      {"opaque copy", DrawCommand::Kind::Copy, {-7, 9, 33, 21}, white, false, {}, 33, 21},
      {"faded copy", DrawCommand::Kind::Copy, {12, 12, 33, 21}, {255, 255, 255, 230}, true, {}, 33, 21},
      {"tinted copy", DrawCommand::Kind::Copy, {12, 12, 33, 21}, {128, 200, 7, 255}, true, {}, 33, 21},
      {"tinted faded copy in a clip", DrawCommand::Kind::Copy, {2, 2, 33, 21}, {40, 90, 250, 60}, true, {8, 4, 30, 30}, 33, 21},
      {"copy off the left and top", DrawCommand::Kind::Copy, {-20, -15, 33, 21}, white, true, {}, 33, 21},
      {"stretched copy", DrawCommand::Kind::Copy, {5.5f, 4, 45, 37}, white, true, {}, 20, 16},
      {"shrunk faded copy", DrawCommand::Kind::Copy, {5, 4, 13, 9}, {255, 255, 255, 200}, true, {}, 33, 21},
      {"stretched copy off the target", DrawCommand::Kind::Copy, {30, -10, 45, 37}, white, true, {0, 0, 50, 40}, 20, 16},
      {"stretched opaque copy", DrawCommand::Kind::Copy, {1, 1, 50, 40}, white, false, {}, 20, 16},
      {"stretched copy cut by a clip", DrawCommand::Kind::Copy, {5, 4, 45, 37}, white, true, {10, 10, 20, 20}, 20, 16, false},
  };
  // A fixed seed makes failures repeatable. The generator runs on from case to case, so adding or
  // moving a case changes the random pixels of those after it.
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair pair(rng);
    DrawCommand cmd;
    cmd.kind = c.kind;
    cmd.dst = c.dst;
    cmd.color = c.color;
    cmd.blend = c.blend;
    SDL_Texture* mine = nullptr;
    if (c.kind == DrawCommand::Kind::Copy) {
      // The picture may go at the end of this block, since SDL_UpdateTexture has copied its pixels
      // into both textures by then.
      SurfacePtr picture = RandomSurface(c.texW, c.texH, rng);
      auto [theirs, ours] = pair.Textures(picture.get(), SDL_TEXTUREACCESS_STREAMING);
      cmd.texture = theirs;
      mine = ours;
    }
    engine::DrawList bySdl, direct;
    // The clip is a command of its own and is added first, so that it is in force when the drawing
    // command after it is reached.
    if (c.clip.w > 0) {
      DrawCommand clip;
      clip.kind = DrawCommand::Kind::Clip;
      clip.clipped = true;
      clip.clip = c.clip;
      bySdl.Add(clip);
      direct.Add(clip);
    }
    bySdl.Add(cmd);
    // The lists differ only in the texture, as each must name the one made by the renderer it is
    // submitted to.
    cmd.texture = mine;
    direct.Add(cmd);
    bySdl.Submit(pair.sdl);
    direct.Submit(pair.own, nullptr, pair.compositor.get());
    // SDL queues render commands. Without the flushes the surfaces could be compared before the
    // queued drawing had reached them.
    SDL_RenderFlush(pair.sdl);
    SDL_RenderFlush(pair.own);
    EXPECT_EQ(PixelsOf(pair.bySdl.get()), PixelsOf(pair.direct.get()));
    // Whether it was drawn here: drawing it once more straight away must
    // change nothing only when the compositor declined.
    engine::SoftCompositor probe(pair.own, pair.direct.get());
    const SDL_Rect all{0, 0, Pair::kW, Pair::kH};
    // The check is on the value Draw returns, not on pixels. The call may paint the case over the
    // direct target again, so it has to come after the comparison above. A case without a clip
    // passes the whole target as its limits.
    EXPECT_EQ(probe.Draw(cmd, c.clip.w > 0 ? c.clip : all), c.drawnHere);
  }
}

TEST(SoftCompositor, LeavesStaticTexturesAndTurnedCopiesToSdl) {
  std::mt19937 rng(5);
  Pair pair(rng);
  SurfacePtr picture = RandomSurface(8, 8, rng);
  auto [theirs, ours] = pair.Textures(picture.get(), SDL_TEXTUREACCESS_STATIC);
  (void)theirs;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Copy;
  cmd.texture = ours;
  cmd.dst = {1, 1, 8, 8};
  const SDL_Rect all{0, 0, Pair::kW, Pair::kH};
  EXPECT_FALSE(pair.compositor->Draw(cmd, all));  // its pixels cannot be read
  auto [theirs2, streaming] = pair.Textures(picture.get(), SDL_TEXTUREACCESS_STREAMING);
  (void)theirs2;
  // A streaming texture, as in the table of cases above, so that the refusal now rests on the
  // angle and not on the texture's access.
  cmd.texture = streaming;
  cmd.degrees = 30;
  EXPECT_FALSE(pair.compositor->Draw(cmd, all));
}

// Every alpha over every value of a channel, against SDL's blended fill.
TEST(BlendRows, FillEqualsTheRenderersBlendedFillForEveryAlphaAndValue) {
  SurfacePtr target = engine::PixelOps::NewSurface(256, 1);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  std::vector<uint32_t> row(256);
  for (int a = 0; a < 256; ++a) {
    // The multiplication repeats v in all four bytes, 0x80 becoming 0x80808080, so the target's
    // alpha is varied along with its colours. Both rows are refilled for each alpha because the
    // previous fill changed them.
    for (int v = 0; v < 256; ++v) row[size_t(v)] = uint32_t(v) * 0x01010101u;
    for (int v = 0; v < 256; ++v) static_cast<uint32_t*>(target->pixels)[v] = row[size_t(v)];
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // The three channels have different values, so a mix-up of their order would show in the
    // result.
    SDL_SetRenderDrawColor(sdl, 200, 17, 255, Uint8(a));
    SDL_RenderFillRect(sdl, nullptr);
    SDL_RenderFlush(sdl);
    engine::BlendRows::Fill(row.data(), 256, 200, 17, 255, Uint8(a));
    ASSERT_EQ(row, PixelsOf(target.get())) << "alpha " << a;
  }
  SDL_DestroyRenderer(sdl);
}

// Every alpha of a source pixel over a random target, against SDL's blits.
TEST(BlendRows, BlendsEqualSdlsBlitsForEveryAlpha) {
  std::mt19937 rng(3);
  const struct {
    const char* what;
    SDL_Color mod;
  } cases[] = {
      {"no modulation", {255, 255, 255, 255}},
      {"alpha modulation", {255, 255, 255, 230}},
      {"colour modulation", {100, 0, 255, 255}},
      {"both", {37, 250, 128, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr src = engine::PixelOps::NewSurface(256, 4);
    // Column a holds alpha a, and each of the four rows gives it another random colour.
    for (int y = 0; y < 4; ++y)
      for (int a = 0; a < 256; ++a)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch)[a] =
            (uint32_t(a) << 24) | (rng() & 0xFFFFFFu);
    SurfacePtr bySdl = RandomSurface(256, 4, rng);
    // Taken before the blit, which overwrites bySdl with the expected result; both blends must
    // start from the same target.
    std::vector<uint32_t> mine = PixelsOf(bySdl.get());
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src.get(), c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(src.get(), c.mod.a);
    ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, bySdl.get(), nullptr), 0);
    // Modulation by 255 in all four channels changes nothing, and only that case goes to
    // PixelAlpha. A single lower value, such as the alpha of 230, sends the row to Modulated.
    const bool plain = c.mod.r == 255 && c.mod.g == 255 && c.mod.b == 255 && c.mod.a == 255;
    // The modulation set above is state of the surface and leaves its stored pixels alone, so
    // these are the raw source values and Modulated has to apply the factors itself.
    const std::vector<uint32_t> from = PixelsOf(src.get());
    for (int y = 0; y < 4; ++y) {
      const uint32_t* s = from.data() + y * 256;
      uint32_t* d = mine.data() + y * 256;
      if (plain) engine::BlendRows::PixelAlpha(s, d, 256);
      else engine::BlendRows::Modulated(s, d, 256, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
    }
    EXPECT_EQ(mine, PixelsOf(bySdl.get()));
  }
}

}  // namespace

namespace {

// Row by row, the stretch equals SDL's own over sizes that take every path:
// larger, smaller, both, the padded first and last rows and columns.
TEST(LinearStretch, RowsEqualSdlsLinearStretch) {
  const struct {
    int sw, sh, dw, dh;
  } sizes[] = {{20, 16, 45, 37}, {33, 21, 13, 9}, {640, 1152, 605, 1099}, {2, 2, 7, 5},
               {9, 30, 40, 11},  {50, 50, 51, 49}, {3, 7, 1, 1}};
  std::mt19937 rng(9);
  for (const auto& z : sizes) {
    SCOPED_TRACE(std::to_string(z.sw) + "x" + std::to_string(z.sh) + " to " + std::to_string(z.dw) + "x" +
                 std::to_string(z.dh));
    SurfacePtr src = RandomSurface(z.sw, z.sh, rng);
    SurfacePtr bySdl = engine::PixelOps::NewSurface(z.dw, z.dh);
    ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, bySdl.get(), nullptr), 0);
    engine::LinearStretch stretch;
    // Plan fixes the two sizes and must succeed before Row is asked for anything.
    ASSERT_TRUE(stretch.Plan(z.sw, z.sh, z.dw, z.dh));
    std::vector<uint32_t> mine, row(size_t(z.dw));
    for (int y = 0; y < z.dh; ++y) {
      // The columns form a half-open range, here 0 to dw for the full row.
      stretch.Row(static_cast<const uint8_t*>(src->pixels), src->pitch, y, 0, z.dw, row.data());
      mine.insert(mine.end(), row.begin(), row.end());
    }
    EXPECT_EQ(mine, PixelsOf(bySdl.get()));
    // A part of a row is that part of the whole row.
    const int x0 = z.dw / 3, x1 = z.dw - z.dw / 4;
    // Row writes the part from the start of the buffer, not at x0. For 45 x 37 it covers columns
    // 15 to 33 of row 18, 19 pixels, which are compared with the full picture from index 18 * 45 +
    // 15 = 825. At width 1 the part is the whole row.
    stretch.Row(static_cast<const uint8_t*>(src->pixels), src->pitch, z.dh / 2, x0, x1, row.data());
    EXPECT_TRUE(std::equal(row.begin(), row.begin() + (x1 - x0), mine.begin() + (z.dh / 2) * z.dw + x0));
  }
}

}  // namespace
