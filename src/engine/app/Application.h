#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/TreeRenderer.h"

namespace engine {

// The game in a window: portrait at start, resizable, high-DPI aware, drawn
// by the hardware renderer with vsync, 60 frames per second. Each frame:
// events (pointer, back key, text, resize) → the frame step → render →
// present.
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
  // runs after each presented frame (start-up work that needs one).
  void Run(const std::function<void()>& afterFrame = {});
  void Quit() { running_ = false; }
  // The frame rate the loop holds (the scene sets it; vsync may cap lower).
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  // Frames presented so far.
  long PresentedFrames() const { return presented_; }

 private:
  void HandleEvent(const SDL_Event& event);
  void SyncSize();
  Vec2 ToCanvas(int windowX, int windowY) const;

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TreeRenderer> tree_;
  bool running_ = false;
  bool pointerDown_ = false;
  long presented_ = 0;
};

}  // namespace engine
