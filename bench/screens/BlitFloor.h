#pragma once
// What a bare SDL program spends on the picture a frame of the game shows:
// the same sprites and texts, scaled once beforehand, blitted at whole-pixel
// places in the same order, with the same fills, clips and tints; opaque
// sources unblended, as such a program would draw them.
#include <SDL.h>

#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/render/DrawList.h"

namespace screensbench {

class BlitFloor {
 public:
  // Pre-scales what `host` drew in its last frame (draws over its surface).
  explicit BlitFloor(engine::HeadlessHost& host);
  ~BlitFloor();
  BlitFloor(const BlitFloor&) = delete;
  BlitFloor& operator=(const BlitFloor&) = delete;

  // Clears, blits the frame and presents; its milliseconds.
  double Frame();
  size_t Blits() const { return blits_; }

 private:
  SDL_Renderer* renderer_;
  engine::DrawList list_;
  std::vector<SDL_Texture*> textures_;
  size_t blits_ = 0;
};

}  // namespace screensbench
