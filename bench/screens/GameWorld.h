#pragma once
// The whole game in this process, headless at 720 × 1560 as the script driver
// runs it: fresh data folder, the packaged assets beside the binary, the
// title screen loaded. Taps go through normal hit testing.
#include <string>

#include "engine/app/HeadlessHost.h"

namespace screensbench {

class GameWorld {
 public:
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  engine::HeadlessHost& Host() { return host_; }
  // One frame as a window runs it: the step, then the picture. Returns its
  // milliseconds.
  double Frame();
  // Frames for `seconds` of game time; the slowest frame's milliseconds.
  double Frames(double seconds);
  // Press and release at the centre of the active node `path`, then a
  // frame; the frame's milliseconds. Throws when no such node is shown.
  double Tap(const std::string& path);
  // Title → main menu → play screen, a second on each.
  void OpenPlayScreen();

 private:
  std::string data_;
  engine::HeadlessHost host_{720, 1560};
};

}  // namespace screensbench
