#pragma once

namespace stowlark {

// The script of the launch scene: brings the asset package up in offline
// mode, waits for it, starts the resource loader and the tween engine and
// loads the scene "Game".
class Launch {
 public:
  enum class PlayMode { EditorSimulate, Offline, Host };

  // Starts the routine; it finishes on a later frame.
  void Start();

  PlayMode playMode = PlayMode::EditorSimulate;
};

}  // namespace stowlark
