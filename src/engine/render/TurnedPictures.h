#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Resampler.h"

namespace engine {

// Turned sprites for a software renderer: each turned draw becomes a plain
// copy of its picture, turned by the Resampler into a streaming texture
// that is reused while the pose holds. A small picture keeps a ring of the
// poses it was drawn in; a large one's texture is rewritten when it changes,
// unless the picture repeats within a fraction of a lap (TurnPeriod): then
// it is drawn at its angle less whole periods and keeps that period's poses.
class TurnedPictures {
 public:
  // Turns are drawn in steps of this many degrees (the caller snaps them):
  // a spin shows the same poses lap after lap.
  static constexpr float kStepDegrees = 6.0f;

  struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};   // the part of `texture` holding the picture
    SDL_FRect dst{};  // where it is copied, whole pixels, unturned
    uint64_t version = 0;  // changes whenever the picture is rewritten
  };

  explicit TurnedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnedPictures() { Clear(); }
  TurnedPictures(const TurnedPictures&) = delete;
  TurnedPictures& operator=(const TurnedPictures&) = delete;

  // The part `from` of the texture cached as `key` (made again by `make`
  // when its pixels are not kept) drawn over `dst` turned clockwise by
  // `degrees` about its centre and mirrored by `flip`. None when it cannot
  // be made; the caller then leaves the turning to the renderer.
  std::optional<Picture> Get(const std::string& key, const std::function<SurfacePtr()>& make, const SDL_Rect& from,
                             const SDL_FRect& dst, float degrees, int flip);
  // Ends a frame: what went unused for a while is released.
  void EndFrame();
  void Clear();
  size_t Textures() const;
  // How many pictures were turned (rewritten) so far.
  uint64_t Turns() const { return turns_; }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    int capW = 0, capH = 0;
    std::string pose;  // the pose it holds
    SDL_Rect box{};    // its Bounds, relative to the pose's whole pixel
    uint64_t version = 0;
    uint64_t lastUsedFrame = 0;
  };
  struct Kept {
    Resampler::Source source;
    bool failed = false;  // no pixels to turn: left to the renderer
    float period = 360.0f;  // the smallest turn that leaves it as it is
    uint64_t lastUsedFrame = 0;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Kept> sources_;         // by key and part
  std::unordered_map<std::string, std::vector<Slot>> slots_;  // by key and part
  uint64_t frame_ = 1;
  uint64_t versions_ = 0;
  uint64_t turns_ = 0;
  size_t ringBytes_ = 0;  // of every slot's texture
};

}  // namespace engine
