/*
 * Owns textures under string keys and decides when each is destroyed. Lookups and insertions stamp
 * an entry with the current frame number; ending a frame advances that number and releases entries
 * by age, then by the byte budget. The running byte count changes only where entries are inserted,
 * released or cleared. Since the textures belong to the renderer, the cache must be cleared or
 * destroyed before it.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

TextureCache::~TextureCache() { Clear(); }

// The reference stays valid while other entries are added, but not once its own entry is released
// by EndFrame or Clear.
const TextureCache::Entry& TextureCache::Get(const std::string& key, const std::function<SurfacePtr()>& make) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    SurfacePtr surface = make();
    Entry entry = surface ? Make(surface.get(), PixelOps::IsOpaque(surface.get())) : Entry{};
    entry.lastUsedFrame = frame_;
    return Insert(key, entry);
  }
  it->second.lastUsedFrame = frame_;
  return it->second;
}

const TextureCache::Entry& TextureCache::Insert(const std::string& key, const Entry& entry) {
  // Callers have found the key absent; for a present key emplace would keep the old entry, and the
  // new bytes would be counted for nothing.
  bytes_ += BytesOf(entry);
  return entries_.emplace(key, entry).first->second;
}

void TextureCache::Release(std::unordered_map<std::string, Entry>::iterator it) {
  bytes_ -= BytesOf(it->second);
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
}

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsedFrame = frame_;
  return &it->second;
}

bool TextureCache::Keep(const std::string& key, uint64_t keepFrames) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  // Only ever extends: at frame 100, an entry kept until 160 stays so when asked for 20 more.
  it->second.keepUntilFrame = std::max(it->second.keepUntilFrame, frame_ + keepFrames);
  return true;
}

void TextureCache::Put(const std::string& key, SurfacePtr surface, bool opaque, uint64_t keepFrames) {
  // A null surface leaves no entry, unlike in Get, so the key can still be made later.
  if (!surface || entries_.count(key)) return;
  Entry entry = Make(surface.get(), opaque);
  entry.lastUsedFrame = frame_;
  entry.keepUntilFrame = frame_ + keepFrames;
  Insert(key, entry);
}

TextureCache::Entry TextureCache::Make(SDL_Surface* surface, bool opaque) const {
  Entry entry;
  if (streaming_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (entry.texture && SDL_UpdateTexture(entry.texture, nullptr, surface->pixels, surface->pitch) != 0) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = nullptr;
    }
  }
  // Also the way for other pixel formats and for a streaming texture that failed to fill.
  if (!entry.texture) entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Drawn sizes rarely match the texture exactly while tweening.
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  entry.w = surface->w;
  entry.h = surface->h;
  entry.opaque = opaque;
  return entry;
}

void TextureCache::EndFrame(uint64_t keepFrames) {
  const uint64_t ended = frame_++;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    // With keepFrames 240, an entry last used in frame 10 goes when the counter reaches 251,
    // unless its keep runs longer.
    if (frame_ - it->second.lastUsedFrame > keepFrames && frame_ > it->second.keepUntilFrame) Release(it);
    it = next;
  }
  if (budget_ == 0 || bytes_ <= budget_) return;
  // Oldest use first; what the frame just ended drew stays.
  std::vector<std::unordered_map<std::string, Entry>::iterator> old;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUsedFrame < ended) old.push_back(it);
  // Erasing one map entry leaves iterators to the others valid, so the sorted list can be released
  // one by one.
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsedFrame < b->second.lastUsedFrame; });
  for (auto it : old) {
    // If the frame just ended needs more than the budget by itself, the total stays above it.
    if (bytes_ <= budget_) break;
    Release(it);
  }
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  bytes_ = 0;
}

}  // namespace engine
