#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/PixelOps.h"

namespace engine {

// Textures by key ((sprite, pixel size, effect) or a text style), made on
// first use from a surface and dropped when unused for a while, so tweens
// that change sizes or texts do not pile up textures.
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null: the source could not be made
    int w = 0;
    int h = 0;
    bool opaque = false;  // no pixel of the source is transparent
    uint64_t lastUsedFrame = 0;
    uint64_t keepUntilFrame = 0;  // made ahead of its use: kept unused until then
  };

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Textures are made streaming, so that their pixels can be read where the
  // renderer keeps them in memory (a software renderer).
  void SetStreaming(bool on) { streaming_ = on; }
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached entry, or a new one made from `make()` (failures are cached
  // too, so a missing file is tried once).
  const Entry& Get(const std::string& key, const std::function<SurfacePtr()>& make);
  // The cached entry (marked used), or null.
  const Entry* Find(const std::string& key);
  bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
  // Keeps the entry at least `keepFrames` more frames, used or not; false
  // when there is none.
  bool Keep(const std::string& key, uint64_t keepFrames);
  // Makes the entry from a surface rasterised ahead of its use (kept at
  // least `keepFrames` frames unused); an existing entry stays as it is.
  void Put(const std::string& key, SurfacePtr surface, bool opaque, uint64_t keepFrames);

  // Ends a frame: entries unused for `keepFrames` frames are released.
  void EndFrame(uint64_t keepFrames = 240);
  size_t Size() const { return entries_.size(); }
  // Bytes of pixels the cached textures hold.
  size_t Bytes() const;
  void Clear();

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  bool streaming_ = false;

  Entry Make(SDL_Surface* surface, bool opaque) const;
};

}  // namespace engine
