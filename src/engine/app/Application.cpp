#include "engine/app/Application.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/AppLifecycle.h"
#include "engine/app/Stage.h"
#include "engine/app/WebPage.h"
#include "engine/app/WindowRenderer.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/render/PixelOps.h"
#include "engine/platform/Log.h"
#include "engine/app/Frame.h"
#include "engine/platform/Paths.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {
int targetFps = 60;
}  // namespace

void Application::SetTargetFrameRate(int fps) { targetFps = std::clamp(fps, 1, 1000); }
int Application::TargetFrameRate() { return targetFps; }

Application::Application(const Options& options) : options_(options) {
#ifdef __GLIBC__
  // Pictures are large, short-lived blocks: mapped and unmapped each time,
  // they go back to the system when freed. glibc's default raises the
  // threshold after the first frees and keeps them in its heap instead,
  // where the peak of a screen change stays resident.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A touch also arrives as a mouse event; handling mice only avoids doubles.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A browser without WebGL gets SDL's software renderer, whose picture is
  // one pixel per CSS pixel: a high-DPI canvas would show it in a corner.
  if (!WebPage::HasWebGl()) flags &= ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  // Smaller than this, the thumb-sized buttons and the texts stop being usable.
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  const WindowRenderer chosen = CreateWindowRenderer(window_, Paths::DataDir() / "window-renderer.txt");
  renderer_ = chosen.renderer;
  if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("renderer: ") + info.name + " (" + chosen.why + ")");
  software_ = info.name && std::string_view(info.name) == "software";
  pacer_.SetVsyncClaimed(info.flags & SDL_RENDERER_PRESENTVSYNC);
  ReadDisplayRate();
  tree_ = std::make_unique<TreeRenderer>(renderer_);
  tree_->SetBackgroundRaster(true);
  // Making the renderer may hide and show the window again: that is no trip
  // to the background.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  // Text input (and a phone's on-screen keyboard) only while a field has focus.
  SDL_StopTextInput();
  SyncSize();
}

Application::~Application() {
  DropCanvas();
  tree_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Application::SyncSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Stage::Resize(w, h);
}

Vec2 Application::ToCanvas(int windowX, int windowY) const {
  // Window points to renderer pixels (they differ on high-DPI screens).
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const float px = float(windowX) * pw / std::max(ww, 1), py = float(windowY) * ph / std::max(wh, 1);
  return Stage::View().ToCanvas({px, py});
}

Vec2 Application::ToWindow(Vec2 canvas) const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const Vec2 px = Stage::View().ToPixels(canvas);
  return {px.x * ww / std::max(pw, 1), px.y * wh / std::max(ph, 1)};
}

void Application::HandleEvent(const SDL_Event& e) {
  if (AppLifecycle::Handle(e) == AppLifecycle::Change::LowMemory) tree_->PurgeTextures();
  switch (e.type) {
    case SDL_RENDER_DEVICE_RESET:  // the GPU context was lost with every texture
      tree_->PurgeTextures();
      DropCanvas();
      redraw_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:  // render targets lost their pixels
      tree_->ForgetDrawn();
      redraw_ = true;
      break;
    case SDL_QUIT:
      running_ = false;
      Stage::RequestQuit();  // a script driving the window ends with it
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The window's surface goes with its old size.
        tree_->SetTargetSurface(nullptr);
        windowSurface_ = nullptr;
        SyncSize();
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw_ = true;
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadDisplayRate();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown_) {
        pointerDown_ = false;
        Stage::PointerCancel();
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        pointerDown_ = true;
        Stage::PointerDown(ToCanvas(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerDown_) Stage::PointerMove(ToCanvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        Stage::PointerUp(ToCanvas(e.button.x, e.button.y));
      }
      break;
    case SDL_KEYDOWN:
      if (InputField::Focused()) {
        if (e.key.keysym.sym == SDLK_BACKSPACE) InputField::Backspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) InputField::Submit();
        if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)))
          if (char* clip = SDL_GetClipboardText()) {
            InputField::Paste(clip);
            SDL_free(clip);
          }
      }
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) Stage::Back();
      break;
    case SDL_TEXTINPUT:
      Stage::TypeText(e.text.text);
      break;
    default:
      break;
  }
}

SDL_Texture* Application::Canvas() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (canvas_ && w == canvasW_ && h == canvasH_) return canvas_;
  DropCanvas();
  if (noCanvas_ || w <= 0 || h <= 0) return nullptr;
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas_) {
    noCanvas_ = true;
    Log::Warning(std::string("no render target (") + SDL_GetError() + "), every frame is drawn whole");
    return nullptr;
  }
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  // Copied at its own size, nearest gives linear's pixels at a fraction of
  // the cost on a software GL.
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  canvasW_ = w;
  canvasH_ = h;
  return canvas_;
}

SDL_Surface* Application::UseWindowSurface() {
  SDL_Surface* surface = software_ ? SDL_GetWindowSurface(window_) : nullptr;
  // A resized window has a new surface, showing nothing drawn yet.
  if (surface != windowSurface_) tree_->ForgetDrawn();
  windowSurface_ = surface;
  tree_->SetTargetSurface(surface);
  return surface;
}

void Application::DropCanvas() {
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasW_ = canvasH_ = 0;
  if (tree_) tree_->ForgetDrawn();
}

void Application::Draw(bool exact) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (exact) {
    tree_->RecordExact(Stage::Root(), Stage::View());
  } else {
    tree_->Record(Stage::Root(), Stage::View());
  }
  // Straight on the window's current surface, or through the renderer alone.
  UseWindowSurface();
  tree_->Submit();
}

void Application::EndFrame() {
  tree_->EndFrame();
  LayoutWarmup::Next([&](const Node& node) { tree_->PrepareNode(node, Stage::View()); },
                     [&] { return tree_->FrameHasTime(); });
}

void Application::StepFixed(double deltaSec) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  Frame::Step(deltaSec);
  Draw();
  SDL_RenderPresent(renderer_);
  EndFrame();
  ++presented_;
}

bool Application::SaveShot(const std::string& path) {
  Draw(true);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SurfacePtr shot = PixelOps::NewSurface(w, h);
  // Read before presenting: the back buffer is undefined afterwards.
  const bool read = shot && SDL_RenderReadPixels(renderer_, nullptr, shot->format->format, shot->pixels, shot->pitch) == 0;
  SDL_RenderPresent(renderer_);
  EndFrame();
  return read && IMG_SavePNG(shot.get(), path.c_str()) == 0;
}

void Application::Run(const std::function<void()>& afterFrame) {
  running_ = true;
  afterFrame_ = afterFrame;
  lastCounter_ = statsSince_ = SDL_GetPerformanceCounter();
  // STOWLARK_FRAME_STATS=SECONDS logs the frames presented and skipped each
  // such period (the benchmarks' count of presents).
  if (const char* every = std::getenv("STOWLARK_FRAME_STATS")) statsEvery_ = std::atof(every);
#ifdef __EMSCRIPTEN__
  // The browser owns the loop and calls one frame per display refresh; Run
  // does not return, and this object lives on in the caller's frame.
  emscripten_set_main_loop_arg([](void* self) { static_cast<Application*>(self)->RunFrame(); }, this, 0, 1);
#else
  while (running_ && !Stage::QuitRequested()) RunFrame();
#endif
}

void Application::Present(bool whole) {
  const std::vector<SDL_Rect>* areas = tree_->ChangedAreas();
  if (software_ && windowSurface_ && !whole && areas) {
    // Drawn straight on the window's surface: what the renderer still holds
    // goes there, and only the rectangles drawn go to the screen.
    SDL_RenderFlush(renderer_);
    if (!areas->empty()) SDL_UpdateWindowSurfaceRects(window_, areas->data(), int(areas->size()));
    return;
  }
  SDL_RenderPresent(renderer_);
}

void Application::RunFrame() {
  const double frequency = double(SDL_GetPerformanceFrequency());
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  const Uint64 now = SDL_GetPerformanceCounter();
  // A long stall (a dragged window, a breakpoint) counts as one slow frame.
  const double delta = std::min((now - lastCounter_) / frequency, 0.1);
  lastCounter_ = now;
  Frame::Step(delta);
  const bool typing = InputField::Focused() != nullptr;
  if (typing != bool(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  // A frame that would draw what the window shows already is not drawn.
  const bool changed = tree_->Record(Stage::Root(), Stage::View());
  // The window lost its picture (exposed, resized) or never had one.
  const bool whole = redraw_ || presented_ == 0;
  if (changed || whole) {
    redraw_ = false;
    bool direct = false;
    if (SDL_Surface* surface = UseWindowSurface()) {
      // Drawn straight on the window: its surface keeps the last frame.
      tree_->SubmitChanges(surface->w, surface->h);
      direct = true;
    } else if (SDL_Texture* canvas = Canvas(); canvas && SDL_SetRenderTarget(renderer_, canvas) == 0) {
      tree_->SubmitChanges(canvasW_, canvasH_);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
    } else {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      tree_->Submit();
    }
    const Uint64 presenting = SDL_GetPerformanceCounter();
    Present(whole || !direct);
    pacer_.Presented((SDL_GetPerformanceCounter() - presenting) / frequency);
    if (presented_++ == 0) Log::Info("first frame presented");
  } else {
    ++skipped_;
  }
  EndFrame();
  if (afterFrame_) afterFrame_();
  if (statsEvery_ > 0 && now - statsSince_ >= Uint64(statsEvery_ * frequency)) ReportRate(now);
#ifdef __EMSCRIPTEN__
  // A page cannot close its tab: the game stops and the page says so.
  if (Stage::QuitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM(if (Module.onQuit) Module.onQuit(););
  }
#else
  // Hold the frame rate: a vsync seen to block waits in the present;
  // otherwise the rest of the frame is waited off, waking early for input.
  pacer_.SetRate(targetFps, displayHz_);
  const double rest = pacer_.RestAfter(now / frequency, SDL_GetPerformanceCounter() / frequency);
  if (const int restMs = int(rest * 1000.0); restMs > 0) SDL_WaitEventTimeout(nullptr, restMs);
#endif
}

void Application::ReportRate(Uint64 now) {
  const double sec = double(now - statsSince_) / double(SDL_GetPerformanceFrequency());
  Log::Info("frames: " + std::to_string(presented_ - statsPresented_) + " presented, " +
            std::to_string(skipped_ - statsSkipped_) + " skipped in " + std::to_string(sec) + " s");
  statsSince_ = now;
  statsPresented_ = presented_;
  statsSkipped_ = skipped_;
}

void Application::ReadDisplayRate() {
  SDL_DisplayMode mode{};
  displayHz_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace engine
