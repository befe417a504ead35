#include "shell/Launch.h"

#include <stdexcept>
#include <string>

#include "engine/app/Scenes.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace stowlark {

void Launch::Start() {
  engine::Log::Info("Launch Start");
  engine::AssetPackage& package = engine::AssetPackage::DefaultPackage();
  playMode = PlayMode::Offline;
  package.InitializeOffline();
  // The package's result is not inspected: a failed start still goes on to
  // the scene, whose reads then fail and are logged one by one.
  engine::Scheduler::Instance().WaitUntil(
      [&package] { return package.IsInitialized(); },
      [] {
        // Like the tables, the screens' layouts are checked before anything
        // opens: a damaged one stops the start naming the file.
        if (const std::string problem = engine::Resources::CheckLayouts(); !problem.empty())
          throw std::runtime_error("cannot start: " + problem);
        engine::Resources::Sprite("");  // the loader reads its catalogue lazily
        engine::TweenManager::Instance();
        engine::Scenes::Load("Game");
      });
}

}  // namespace stowlark
