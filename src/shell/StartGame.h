#pragma once

namespace stowlark {

// The script of the scene "Game", run once when the scene starts: frame
// rate, canvas resolution, background music and the title screen.
class StartGame {
 public:
  void Start();
};

}  // namespace stowlark
