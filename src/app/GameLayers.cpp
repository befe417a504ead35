#include "app/GameLayers.h"

#include <typeindex>

#include "core/FitmentDataSystem.h"
#include "core/FitmentLevelDataSystem.h"
#include "core/IStorage.h"
#include "core/ShopSystem.h"
#include "core/Stowlark.h"
#include "decoration/DecorationLayer.h"
#include "decoration/IllustratedSystem.h"
#include "engine/app/AppLifecycle.h"
#include "engine/platform/Log.h"
#include "play/PlayLayer.h"
#include "play/UIViewSystem.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "puzzle/StoragePlaySystem.h"
#include "shell/ShellLayer.h"
#include "tutorial/GuideSystem.h"
#include "tutorial/TutorialLayer.h"

namespace stowlark {

void InstallGameLayers() {
  // After the core's player and level systems; a system's OnInit may read
  // the ones before it.
  Stowlark::SetOrder({
      typeid(StoragePlaySystem),
      typeid(UIViewSystem),
      typeid(IllustratedSystem),
      typeid(ShopSystem),
      typeid(CuePropTimeSystem),
      typeid(FitmentDataSystem),
      typeid(FitmentLevelDataSystem),
      typeid(GuideSystem),
  });
  InstallPuzzleSystems();
  ShopSystem::Install();
  FitmentLevelDataSystem::Install();
  RegisterPlayLayer();
  RegisterShellLayer();
  RegisterDecorationLayer();
  RegisterTutorialLayer();
  // On a phone the game may be ended in the background without a word.
  static const engine::Unregister flushSaves = engine::AppLifecycle::Flushing().Register([] {
    if (Stowlark::Exists() && !Stowlark::Interface().GetUtility<IStorage>().Flush())
      engine::Log::Error("saves could not be flushed");
  });
}

}  // namespace stowlark
