#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/ScriptHost.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TreeRenderer.h"

namespace engine {

// The game without a window: the same frame as the window runs, in fixed
// steps of 1/60 s of game time, drawn by the software renderer into a
// surface only when a picture is asked for. Needs no display and no audio
// device.
class HeadlessHost : public ScriptHost {
 public:
  explicit HeadlessHost(int widthPx = 720, int heightPx = 1560);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // One fixed step.
  void Step() override;

  // Draws the current state of the UI into the surface; with background
  // rasterising on, then builds the next layout queued for warm-up.
  void Render();
  // As the window does (see TreeRenderer::SetBackgroundRaster); shots are
  // drawn exact either way.
  void SetBackgroundRaster(bool on);
  bool SaveShot(const std::string& path) override;
  SDL_Surface* Surface() const { return surface_.get(); }
  SDL_Renderer* Sdl() const { return renderer_; }
  const TreeRenderer& Renderer() const { return *tree_; }
  TreeRenderer& Renderer() { return *tree_; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  size_t CachedTextures() const { return tree_->CachedTextures(); }

  // A window or system event as a window would receive it: the game's life
  // (background, foreground, low memory, termination), focus loss and a new
  // size (a new surface of that many pixels).
  void HandleEvent(const SDL_Event& event);
  // Handles the events a window would receive for the signal.
  bool Signal(const ScriptCommand& command, std::string& why) override;

 private:
  // A surface and a software renderer of this size.
  void MakeTarget(int widthPx, int heightPx);
  void Draw(bool exact);

  SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TreeRenderer> tree_;
  bool background_ = false;
};

}  // namespace engine
