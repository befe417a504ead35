#include "engine/render/SpriteRasterizer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/AssetPackage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
bool IsSvg(const std::string& file) {
  return file.size() >= 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".svg") == 0;
}

SurfacePtr WithoutSliverEdge(SurfacePtr loaded, const SpriteEntry& sprite, int widthPx, int heightPx) {
  // Fitted into a node of another aspect, the picture's far edge on the
  // free axis ends inside its last pixel, which holds a part of a pixel of
  // it; stretched, that part becomes a soft band (the right edge of a
  // backdrop in a wide window) as wide as the stretch. Where that is two
  // pixels or more, the last pixel is dropped when it holds less than half
  // a pixel of the picture, else filled like the one before it.
  if (sprite.w <= 0 || sprite.h <= 0 || loaded->w < 2 || loaded->h < 2) return loaded;
  const float scale = std::min(float(widthPx) / sprite.w, float(heightPx) / sprite.h);
  struct Edge {
    int size;     // pixels kept
    bool filled;  // the last one repeats the one before it
  };
  const auto edge = [](int made, float exact, int wanted) -> Edge {
    const int whole = int(std::floor(exact));
    if (made != whole + 1 || wanted < 2 * made || exact <= float(whole)) return {made, false};
    return exact - float(whole) < 0.5f ? Edge{whole, false} : Edge{made, true};
  };
  const Edge x = edge(loaded->w, sprite.w * scale, widthPx), y = edge(loaded->h, sprite.h * scale, heightPx);
  if (x.size == loaded->w && y.size == loaded->h && !x.filled && !y.filled) return loaded;
  SurfacePtr cut = PixelOps::NewSurface(x.size, y.size);
  if (!cut) return loaded;
  SDL_Rect part{0, 0, x.size, y.size};
  SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(loaded.get(), &part, cut.get(), nullptr) != 0) return loaded;
  const auto row = [&](int r) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cut->pixels) + r * cut->pitch); };
  if (x.filled)
    for (int r = 0; r < cut->h; ++r) row(r)[cut->w - 1] = row(r)[cut->w - 2];
  if (y.filled) std::memcpy(row(cut->h - 1), row(cut->h - 2), size_t(cut->w) * 4);
  return cut;
}

}  // namespace

void SpriteRasterizer::ReportOnce(const std::string& name, const std::string& what) {
  if (reported_.emplace(name, true).second) Log::Warning("render: sprite \"" + name + "\": " + what);
}

SurfacePtr SpriteRasterizer::Rasterize(const SpriteEntry& sprite, int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  return sprite.IsEmoji() ? FromEmoji(sprite, widthPx, heightPx) : FromFile(sprite, widthPx, heightPx);
}

SurfacePtr SpriteRasterizer::FromFile(const SpriteEntry& sprite, int widthPx, int heightPx) {
  auto bytes = AssetPackage::DefaultPackage().Read(sprite.file);
  if (!bytes) {
    ReportOnce(sprite.name, "missing file " + sprite.file);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  SurfacePtr loaded(IsSvg(sprite.file) ? IMG_LoadSizedSVG_RW(rw, widthPx, heightPx) : IMG_Load_RW(rw, 0));
  SDL_RWclose(rw);
  if (!loaded) {
    ReportOnce(sprite.name, std::string("unreadable file ") + sprite.file + ": " + IMG_GetError());
    return nullptr;
  }
  // nanosvg keeps the aspect of the view box; stretch to the node as images do.
  if (IsSvg(sprite.file)) loaded = WithoutSliverEdge(std::move(loaded), sprite, widthPx, heightPx);
  return PixelOps::Scaled(loaded.get(), widthPx, heightPx);
}


SurfacePtr SpriteRasterizer::FromEmoji(const SpriteEntry& sprite, int widthPx, int heightPx) {
  TTF_Font* font = fonts_.Get(FontLibrary::Face::Emoji, FontLibrary::kEmojiBitmapSize);
  if (!font) return nullptr;
  SurfacePtr glyph(TTF_RenderUTF8_Blended(font, sprite.emoji.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!glyph) {
    ReportOnce(sprite.name, std::string("cannot draw glyph: ") + TTF_GetError());
    return nullptr;
  }
  const float fit = std::min(float(widthPx) / glyph->w, float(heightPx) / glyph->h);
  const int w = std::max(1, int(glyph->w * fit + 0.5f)), h = std::max(1, int(glyph->h * fit + 0.5f));
  SurfacePtr scaled = PixelOps::Scaled(glyph.get(), w, h);
  SurfacePtr out = PixelOps::NewSurface(widthPx, heightPx);
  if (!scaled || !out) return nullptr;
  PixelOps::CompositeOver(out.get(), scaled.get(), (widthPx - w) / 2, (heightPx - h) / 2);
  return out;
}

}  // namespace engine
