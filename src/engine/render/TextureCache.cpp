#include "engine/render/TextureCache.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

const TextureCache::Entry& TextureCache::Get(const std::string& key, const std::function<SurfacePtr()>& make) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    if (SurfacePtr surface = make()) {
      entry.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // Drawn sizes rarely match the texture exactly while tweening.
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      }
      entry.w = surface->w;
      entry.h = surface->h;
      entry.opaque = PixelOps::IsOpaque(surface.get());
    }
    it = entries_.emplace(key, entry).first;
  }
  it->second.lastUsedFrame = frame_;
  return it->second;
}

void TextureCache::EndFrame(uint64_t keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsedFrame > keepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.clear();
}

}  // namespace engine
