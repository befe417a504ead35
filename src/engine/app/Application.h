#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PageWarmer.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TreeRenderer.h"
#include "engine/time/FramePacer.h"

namespace engine {

// The game in a window: portrait at start, resizable, high-DPI aware, drawn
// by the hardware renderer with vsync (SDL's software renderer where the
// only OpenGL rasterises on the CPU), 60 frames per second or the display's
// rate when lower (FramePacer). Each frame:
// events (pointer, back key, text, resize, the game's life in the
// background) → the frame step → render → present.
class Application {
 public:
  // The smallest window, in points.
  static constexpr int kMinWidth = 270;
  static constexpr int kMinHeight = 300;

  struct Options {
    std::string title = "Stowlark";
    int width = 405;   // window points; pixels may be more on high-DPI screens
    int height = 877;
  };

  // Opens the window; throws std::runtime_error when it cannot.
  explicit Application(const Options& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs frames until the window is closed or Quit() is called. `afterFrame`
  // runs after each frame, the first of them presented (start-up work that
  // needs one). In a browser the page drives the frames and Run does not
  // return.
  void Run(const std::function<void()>& afterFrame = {});
  void Quit() { running_ = false; }
  // The frame rate the loop holds (the scene sets it; vsync may cap lower).
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  // Frames presented so far.
  long PresentedFrames() const { return presented_; }
  // Frames stepped but not drawn, as nothing on screen changed.
  long SkippedFrames() const { return skipped_; }

  // For the script driver: one frame of `deltaSec` game time — the
  // window's events, the frame step, a presented frame — without waiting.
  void StepFixed(double deltaSec);
  // Draws the current frame, writes what the window shows as PNG and
  // presents it; false when it cannot be read or written.
  bool SaveShot(const std::string& path);
  // Canvas point to window point (the inverse of what input goes through).
  Vec2 ToWindow(Vec2 canvas) const;
  SDL_Window* Window() const { return window_; }

 private:
  // One pass of the loop: events, the frame step, render, present.
  void RunFrame();
  void HandleEvent(const SDL_Event& event);
  // Draws the UI into the back buffer (not presented); exact: every texture
  // at its own size, none drawn from another size while it is made.
  void Draw(bool exact = false);
  // Draws the frame recorded where it differs from what the window shows
  // (all of it with `whole`) and shows it; the seconds the showing took.
  double DrawRecorded(bool whole);
  // Shows the frame drawn: on a software renderer drawing straight on the
  // window, only the rectangles it drew unless `whole`.
  void Present(bool whole);
  // Logs the frames presented and skipped since the last report.
  void ReportRate(Uint64 now);
  // The refresh rate of the window's display (0: unknown).
  void ReadDisplayRate();
  // Ends a presented (or skipped) frame: textures made, one layout warmed.
  void EndFrame();
  void SyncSize();
  Vec2 ToCanvas(int windowX, int windowY) const;
  // The texture frames are drawn on, of the renderer's output size, made
  // again after a resize; null when the renderer has no render targets.
  SDL_Texture* Canvas();
  // The window's own surface, which a software renderer draws on and which
  // keeps its pixels from frame to frame, made the tree's target (for a
  // window drawn smaller, that picture); null (and no target) for other
  // renderers.
  SDL_Surface* UseWindowSurface();
  void DropCanvas();

  // The renderer the tree draws with: the window's, or the one of the
  // smaller picture.
  SDL_Renderer* DrawingRenderer() const { return reducedRenderer_ ? reducedRenderer_ : renderer_; }
  // Shows the smaller picture enlarged on the window: `areas` of it (in its
  // pixels), or all of it.
  void ShowReduced(const std::vector<SDL_Rect>* areas);

  // Windows drawn in software with more pixels than this are drawn smaller.
  static constexpr long long kMaxDrawnPixels = 2'600'000;

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TreeRenderer> tree_;
  std::function<void()> afterFrame_;
  Uint64 lastCounter_ = 0;
  bool running_ = false;
  bool pointerDown_ = false;
  long presented_ = 0;
  long skipped_ = 0;
  bool redraw_ = false;  // the window needs a picture though nothing changed
  // Frames are drawn on a texture that keeps its pixels from frame to frame,
  // so that only what changed is drawn again, then copied to the window.
  SDL_Texture* canvas_ = nullptr;
  int canvasW_ = 0, canvasH_ = 0;
  bool noCanvas_ = false;  // the renderer cannot draw on textures
  bool software_ = false;  // SDL's software renderer draws the window
  SDL_Surface* windowSurface_ = nullptr;  // the one the last frame was drawn on
  PageWarmer warmer_;  // the window surface's pages, at start
  // A large window drawn in software: the picture drawn, `reduceBy_` times
  // smaller each way, and its renderer (null: drawn at the window's size).
  SurfacePtr reduced_;
  SDL_Renderer* reducedRenderer_ = nullptr;
  int reduceBy_ = 1;
  bool showWhole_ = true;  // the window's surface does not show it yet
  // Frames a changed picture may wait for pictures being made.
  static constexpr int kMaxHeldFrames = 6;
  int held_ = 0;  // frames held so far
  bool unshown_ = false;  // a change recorded is not on the window yet
  bool lastComplete_ = true;  // the frame drawn last missed no picture
  // Frames between handing freed memory back to the system.
  static constexpr int kFramesBetweenTrims = 120;
  int framesSinceTrim_ = 0;
  FramePacer pacer_;
  int displayHz_ = 0;
  double statsEvery_ = 0;  // seconds between frame-rate reports; 0: none
  Uint64 statsSince_ = 0;
  long statsPresented_ = 0, statsSkipped_ = 0;
  double worstCpuMs_ = 0;  // since the last report
};

}  // namespace engine
