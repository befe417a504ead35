#include "engine/render/SpriteRasterizer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/assets/AssetPackage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
bool IsSvg(const std::string& file) {
  return file.size() >= 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".svg") == 0;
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
