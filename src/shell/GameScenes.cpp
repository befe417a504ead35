#include "shell/GameScenes.h"

#include "engine/app/Scenes.h"
#include "shell/Launch.h"
#include "shell/StartGame.h"

namespace stowlark {

void RegisterGameScenes() {
  engine::Scenes::Register("Launch", [] {
    static Launch launch;  // the routine outlives this call
    launch.Start();
  });
  engine::Scenes::Register("Game", [] { StartGame().Start(); });
}

}  // namespace stowlark
