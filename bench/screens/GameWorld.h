#pragma once
// The whole game in this process, headless at 720 × 1560 (or the size
// given) as the script driver runs it: fresh data folder, the packaged assets beside the binary, the
// title screen loaded. Taps go through normal hit testing.
#include <functional>
#include <string>

#include "engine/app/HeadlessHost.h"

namespace screensbench {

// A fresh data folder of a returning player (the tutorial of a new one
// would cover the screens measured).
std::string FreshDataDir();
// Points the game in this process at `dataDir` and the packaged assets, its
// layers installed once, its caches and randomness as at a start.
void PrepareGame(const std::string& dataDir);

class GameWorld {
 public:
  explicit GameWorld(int widthPx = 720, int heightPx = 1560);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  engine::HeadlessHost& Host() { return host_; }
  // One frame as a window runs it: the step, then the picture. Returns its
  // milliseconds.
  double Frame();
  // Paced, a frame then waits out the rest of its 1/60 s as the window does
  // (not counted in its milliseconds), so that work the game leaves to a
  // background thread gets the time it would have in a window.
  void SetPaced(bool paced) { paced_ = paced; }
  // The most CPU time (this thread's) a frame took since the last reset,
  // in milliseconds: wall time less what the system spent elsewhere.
  double WorstCpuMs() const { return worstCpuMs_; }
  // Runs `work` now and counts its time in the next frame, as the game
  // does work it starts from that frame's input or step.
  void WithinNextFrame(const std::function<void()>& work);
  void ResetWorstCpu() { worstCpuMs_ = 0; }
  // Frames for `seconds` of game time; the slowest frame's milliseconds.
  double Frames(double seconds);
  // Press and release at the centre of the active node `path`, then a
  // frame; the frame's milliseconds. Throws when no such node is shown.
  double Tap(const std::string& path);
  // Presses the centre of `path`, moves to canvas point (x, y) over ten
  // frames and releases, as a finger drags; the slowest frame's milliseconds.
  double Drag(const std::string& path, float x, float y);
  // The back key, then a frame; the frame's milliseconds.
  double Back();
  // Title → main menu → play screen, a second on each.
  void OpenPlayScreen();

 private:
  std::string data_;
  bool paced_ = false;
  double worstCpuMs_ = 0;
  double pendingMs_ = 0, pendingCpuMs_ = 0;  // work counted in the next frame
  engine::HeadlessHost host_;
};

}  // namespace screensbench
