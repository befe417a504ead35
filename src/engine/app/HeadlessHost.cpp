#include "engine/app/HeadlessHost.h"

#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

#include "engine/time/Frame.h"
#include "engine/app/Stage.h"
#include "engine/ui/Node.h"

namespace engine {

HeadlessHost::HeadlessHost(int widthPx, int heightPx) {
  surface_ = PixelOps::NewSurface(widthPx, heightPx);
  if (!surface_) throw std::runtime_error(std::string("headless: cannot make a surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
  if (!renderer_) throw std::runtime_error(std::string("headless: no software renderer: ") + SDL_GetError());
  tree_ = std::make_unique<TreeRenderer>(renderer_);
  Stage::Resize(widthPx, heightPx);
}

HeadlessHost::~HeadlessHost() {
  tree_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void HeadlessHost::Step() { engine::Frame::Step(kStepSec); }

void HeadlessHost::Steps(long count) {
  for (long i = 0; i < count; ++i) Step();
}

void HeadlessHost::Advance(double seconds) { Steps(std::lround(seconds / kStepSec)); }

void HeadlessHost::Render() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  tree_->Draw(Stage::Root(), Stage::View());
  SDL_RenderPresent(renderer_);
  tree_->EndFrame();
}

bool HeadlessHost::SaveShot(const std::string& path) {
  Render();
  return IMG_SavePNG(surface_.get(), path.c_str()) == 0;
}

}  // namespace engine
