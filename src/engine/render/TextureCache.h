#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/PixelOps.h"

namespace engine {

// Textures by key ((sprite, pixel size, effect) or a text style), made on
// first use from a surface and dropped when unused for a while, so tweens
// that change sizes or texts do not pile up textures; past a budget of
// bytes the least recently used go first (those of the frame being drawn
// stay).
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

  // Ends a frame: entries unused for `keepFrames` frames are released, then,
  // while the textures hold more than the budget, the least recently used.
  void EndFrame(uint64_t keepFrames = 240);
  // Bytes of pixels the textures may hold (0: no bound).
  void SetBudget(size_t bytes) { budget_ = bytes; }
  size_t Budget() const { return budget_; }
  size_t Size() const { return entries_.size(); }
  // Bytes of pixels the cached textures hold.
  size_t Bytes() const { return bytes_; }
  void Clear();

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  bool streaming_ = false;
  size_t bytes_ = 0;
  size_t budget_ = 0;

  Entry Make(SDL_Surface* surface, bool opaque) const;
  const Entry& Insert(const std::string& key, const Entry& entry);
  void Release(std::unordered_map<std::string, Entry>::iterator it);
  static size_t BytesOf(const Entry& e) { return e.texture ? size_t(e.w) * size_t(e.h) * 4 : 0; }
};

}  // namespace engine
