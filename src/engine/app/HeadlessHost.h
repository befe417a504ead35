#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/PixelOps.h"
#include "engine/render/TreeRenderer.h"

namespace engine {

// The game without a window: the same frame as the window runs, in fixed
// steps of 1/60 s of game time, drawn by the software renderer into a
// surface only when a picture is asked for. Needs no display and no audio
// device.
class HeadlessHost {
 public:
  static constexpr double kStepSec = 1.0 / 60.0;

  explicit HeadlessHost(int widthPx = 720, int heightPx = 1560);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // One fixed step.
  void Step();
  void Steps(long count);
  // Whole frames nearest to `seconds` (0.75 s = 45 frames).
  void Advance(double seconds);

  // Draws the current state of the UI into the surface.
  void Render();
  // Renders and writes the picture as PNG; false when it cannot be written.
  bool SaveShot(const std::string& path);
  SDL_Surface* Surface() const { return surface_.get(); }
  SDL_Renderer* Sdl() const { return renderer_; }
  const TreeRenderer& Renderer() const { return *tree_; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }

 private:
  SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TreeRenderer> tree_;
};

}  // namespace engine
