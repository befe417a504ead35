#include "engine/app/Application.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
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
#include "engine/render/Upscale.h"
#include "engine/platform/Log.h"
#include "engine/app/Frame.h"
#include "engine/platform/Paths.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {
int targetFps = 60;

// The calling thread's CPU time: a frame's cost without what other
// programs took meanwhile.
double ThreadCpuMs() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#else
  return double(SDL_GetPerformanceCounter()) * 1e3 / double(SDL_GetPerformanceFrequency());
#endif
}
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
  // STOWLARK_FRAME_STATS=SECONDS logs the frames presented and skipped each
  // such period, and the most main-thread CPU time a frame took (the
  // benchmarks' figures).
  if (const char* every = std::getenv("STOWLARK_FRAME_STATS")) statsEvery_ = std::atof(every);
  statsSince_ = SDL_GetPerformanceCounter();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A touch also arrives as a mouse event; handling mice only avoids doubles.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A browser without a fast WebGL gets SDL's software renderer, whose
  // picture is one pixel per CSS pixel: a high-DPI canvas would show it in
  // a corner.
  if (!WebPage::DrawsWithWebGl()) flags &= ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI);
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
  // Making the renderer may hide and show the window again: that is no trip
  // to the background.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  // Text input (and a phone's on-screen keyboard) only while a field has focus.
  SDL_StopTextInput();
  SyncSize();
  // Its pages fault in while the first frame is stepped and recorded.
  if (software_) warmer_.Start(SDL_GetWindowSurface(window_));
}

Application::~Application() {
  warmer_.Wait();
  if (statsEvery_ > 0) ReportRate(SDL_GetPerformanceCounter());
  DropCanvas();
  tree_.reset();
  if (reducedRenderer_) SDL_DestroyRenderer(reducedRenderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Application::SyncSize() {
  warmer_.Wait();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Drawn on the CPU, a large window's frames are drawn smaller and shown
  // enlarged: a frame's cost and the pictures' memory follow the pixels.
  const int factor = software_ ? DownscaleFactor(w, h, kMaxDrawnPixels) : 1;
  const int rw = (w + factor - 1) / factor, rh = (h + factor - 1) / factor;
  const bool same = factor == reduceBy_ && (factor == 1 || (reduced_ && reduced_->w == rw && reduced_->h == rh));
  if (!same || !tree_) {
    // The tree's textures belong to the renderer it draws with.
    tree_.reset();
    if (reducedRenderer_) SDL_DestroyRenderer(reducedRenderer_);
    reducedRenderer_ = nullptr;
    reduced_.reset();
    reduceBy_ = 1;
    if (factor > 1) {
      reduced_ = PixelOps::NewSurface(rw, rh);
      reducedRenderer_ = reduced_ ? SDL_CreateSoftwareRenderer(reduced_.get()) : nullptr;
      if (reducedRenderer_) {
        reduceBy_ = factor;
        Log::Info("the window's " + std::to_string(w) + "x" + std::to_string(h) + " pixels are drawn at " +
                  std::to_string(rw) + "x" + std::to_string(rh));
      } else {
        reduced_.reset();
      }
    }
    tree_ = std::make_unique<TreeRenderer>(DrawingRenderer());
    tree_->SetBackgroundRaster(true);
    windowSurface_ = nullptr;
  }
  Stage::Resize(reduced_ ? reduced_->w : w, reduced_ ? reduced_->h : h);
}

Vec2 Application::ToCanvas(int windowX, int windowY) const {
  // Window points to renderer pixels (they differ on high-DPI screens).
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const float px = float(windowX) * pw / std::max(ww, 1), py = float(windowY) * ph / std::max(wh, 1);
  return Stage::View().ToCanvas({px / float(reduceBy_), py / float(reduceBy_)});
}

Vec2 Application::ToWindow(Vec2 canvas) const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const Vec2 px = Stage::View().ToPixels(canvas) * float(reduceBy_);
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
  warmer_.Wait();
  SDL_Surface* surface = software_ ? SDL_GetWindowSurface(window_) : nullptr;
  // A resized window has a new surface, showing nothing drawn yet (drawn
  // smaller, the picture is kept, but all of it is to be shown again).
  if (surface != windowSurface_) reduced_ ? void(showWhole_ = true) : tree_->ForgetDrawn();
  windowSurface_ = surface;
  if (reduced_) {
    tree_->SetTargetSurface(reduced_.get());
    return surface ? reduced_.get() : nullptr;
  }
  tree_->SetTargetSurface(surface);
  return surface;
}

void Application::ShowReduced(const std::vector<SDL_Rect>* areas) {
  warmer_.Wait();
  SDL_RenderFlush(reducedRenderer_);
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) return;
  const int k = reduceBy_;
  if (!areas || showWhole_) {
    UpscaleNearest(*reduced_, {0, 0, reduced_->w, reduced_->h}, *window, k);
    SDL_UpdateWindowSurface(window_);
    showWhole_ = false;
    return;
  }
  std::vector<SDL_Rect> shown;
  for (const SDL_Rect& a : *areas) {
    UpscaleNearest(*reduced_, a, *window, k);
    SDL_Rect big{a.x * k, a.y * k, a.w * k, a.h * k};
    const SDL_Rect all{0, 0, window->w, window->h};
    if (SDL_IntersectRect(&big, &all, &big)) shown.push_back(big);
  }
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
}

void Application::DropCanvas() {
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasW_ = canvasH_ = 0;
  if (tree_) tree_->ForgetDrawn();
}

void Application::Draw(bool exact) {
  warmer_.Wait();
  SDL_SetRenderDrawColor(DrawingRenderer(), 0, 0, 0, 255);
  SDL_RenderClear(DrawingRenderer());
  if (exact) {
    tree_->RecordExact(Stage::Root(), Stage::View());
  } else {
    tree_->Record(Stage::Root(), Stage::View());
  }
  // Straight on the window's current surface, or through the renderer alone.
  UseWindowSurface();
  tree_->Submit();
  // What the window shows is read (shots) and presented from its surface.
  if (reduced_) {
    SDL_RenderFlush(reducedRenderer_);
    if (SDL_Surface* window = SDL_GetWindowSurface(window_))
      UpscaleNearest(*reduced_, {0, 0, reduced_->w, reduced_->h}, *window, reduceBy_);
  }
}

void Application::EndFrame() {
  tree_->EndFrame();
#ifdef __GLIBC__
  // What the workers freed after making a screen's pictures stays in their
  // heaps: handed back once they are done, now and then.
  if (++framesSinceTrim_ >= kFramesBetweenTrims && tree_->RasterIdle() && tree_->FrameHasTime()) {
    framesSinceTrim_ = 0;
    malloc_trim(0);
  }
#endif
  LayoutWarmup::Next([&](const Node& node) { tree_->PrepareNode(node, Stage::View()); },
                     [&] { return tree_->FrameHasTime(); });
}

void Application::StepFixed(double deltaSec) {
  const double cpu = ThreadCpuMs();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  Frame::Step(deltaSec);
  // Drawn as the loop draws, where the frame changed (without waiting for
  // pictures being made).
  tree_->Record(Stage::Root(), Stage::View());
  DrawRecorded(redraw_ || presented_ == 0);
  redraw_ = false;
  EndFrame();
  ++presented_;
  worstCpuMs_ = std::max(worstCpuMs_, ThreadCpuMs() - cpu);
  if (const Uint64 now = SDL_GetPerformanceCounter();
      statsEvery_ > 0 && now - statsSince_ >= Uint64(statsEvery_ * double(SDL_GetPerformanceFrequency())))
    ReportRate(now);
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
  if (reduced_) return ShowReduced(whole ? nullptr : areas);
  if (software_ && windowSurface_ && !whole && areas) {
    // Drawn straight on the window's surface: what the renderer still holds
    // goes there, and only the rectangles drawn go to the screen.
    SDL_RenderFlush(renderer_);
    if (!areas->empty()) SDL_UpdateWindowSurfaceRects(window_, areas->data(), int(areas->size()));
    return;
  }
  SDL_RenderPresent(renderer_);
}

double Application::DrawRecorded(bool whole) {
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
  return double(SDL_GetPerformanceCounter() - presenting) / double(SDL_GetPerformanceFrequency());
}

void Application::RunFrame() {
  const double cpu = ThreadCpuMs();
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
  bool changed = tree_->Record(Stage::Root(), Stage::View());
  if (presented_ == 0 && tree_->Missing() > 0) {
    // The first frame waits for its pictures, made by all workers at once.
    tree_->FinishPrepared();
    changed = tree_->Record(Stage::Root(), Stage::View());
  }
  // The window lost its picture (exposed, resized) or never had one.
  const bool whole = redraw_ || presented_ == 0;
  // A screen that opens while its pictures are made shows when they are:
  // the window keeps the last frame meanwhile, for a few frames at most
  // (and not again before a frame is drawn whole), rather than showing the
  // screen without them.
  const bool hold = !whole && tree_->Missing() > 0 && lastComplete_ && held_ < kMaxHeldFrames;
  held_ = hold ? held_ + 1 : 0;
  unshown_ = unshown_ || changed;
  if (!hold && (unshown_ || whole)) {
    redraw_ = false;
    unshown_ = false;
    lastComplete_ = tree_->Missing() == 0;
    pacer_.Presented(DrawRecorded(whole));
    if (presented_++ == 0) Log::Info("first frame presented");
  } else {
    ++skipped_;
  }
  EndFrame();
  if (afterFrame_) afterFrame_();
  worstCpuMs_ = std::max(worstCpuMs_, ThreadCpuMs() - cpu);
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
            std::to_string(skipped_ - statsSkipped_) + " skipped in " + std::to_string(sec) + " s, the slowest " +
            std::to_string(worstCpuMs_) + " ms of CPU");
  worstCpuMs_ = 0;
  statsSince_ = now;
  statsPresented_ = presented_;
  statsSkipped_ = skipped_;
}

void Application::ReadDisplayRate() {
  SDL_DisplayMode mode{};
  displayHz_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace engine
