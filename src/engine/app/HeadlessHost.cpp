/*
 * Runs the game's frames without a window and draws them in software into a memory surface.
 * Stepping advances only game logic; drawing happens when a render or a shot asks for it and
 * repaints only what changed since the previous picture. Surface, renderer and tree are built
 * together and replaced together on a size change, so pointers to the old ones do not outlive a
 * resize event.
 */
#include "engine/app/HeadlessHost.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/app/AppLifecycle.h"
#include "engine/app/Stage.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/app/Frame.h"
#include "engine/ui/Node.h"

namespace engine {

HeadlessHost::HeadlessHost(int widthPx, int heightPx) { MakeTarget(widthPx, heightPx); }

HeadlessHost::~HeadlessHost() {
  tree_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

// The new surface and renderer are made before anything old is released, so a throw leaves the
// previous target in use. The tree then goes before the renderer it was built on, and that
// renderer before its surface.
void HeadlessHost::MakeTarget(int widthPx, int heightPx) {
  SurfacePtr surface = PixelOps::NewSurface(widthPx, heightPx);
  if (!surface) throw std::runtime_error(std::string("headless: cannot make a surface: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) throw std::runtime_error(std::string("headless: no software renderer: ") + SDL_GetError());
  tree_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  surface_ = std::move(surface);
  renderer_ = renderer;
  tree_ = std::make_unique<TreeRenderer>(renderer_);
  tree_->SetBackgroundRaster(background_);
  tree_->SetTargetSurface(surface_.get());
  Stage::Resize(widthPx, heightPx);
}

void HeadlessHost::Step() { engine::Frame::Step(kStepSec); }

void HeadlessHost::SetBackgroundRaster(bool on) {
  background_ = on;
  tree_->SetBackgroundRaster(on);
}

void HeadlessHost::Render() { Draw(false); }

void HeadlessHost::Draw(bool exact) {
  // The surface keeps the last picture: only what changed is drawn again.
  if (exact) {
    tree_->RecordExact(Stage::Root(), Stage::View());
  } else {
    tree_->Record(Stage::Root(), Stage::View());
  }
  tree_->SubmitChanges(surface_->w, surface_->h);
  // Flushes the renderer's queued drawing into the surface, which SaveShot reads right after Draw
  // returns.
  SDL_RenderPresent(renderer_);
  tree_->EndFrame();
  if (background_)
    LayoutWarmup::Next([&](const Node& node) { tree_->PrepareNode(node, Stage::View()); },
                       [&] { return tree_->FrameHasTime(); });
}

bool HeadlessHost::SaveShot(const std::string& path) {
  Draw(true);
  return IMG_SavePNG(surface_.get(), path.c_str()) == 0;
}

void HeadlessHost::HandleEvent(const SDL_Event& e) {
  // Lifecycle handling sees each event, before the return below drops those that are not window
  // events.
  if (AppLifecycle::Handle(e) == AppLifecycle::Change::LowMemory) tree_->PurgeTextures();
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MakeTarget(e.window.data1, e.window.data2);
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Stage::PointerCancel();
}

bool HeadlessHost::Signal(const ScriptCommand& command, std::string&) {
  for (const SDL_Event& e : SystemEvents(command, 0)) HandleEvent(e);
  return true;
}

}  // namespace engine
