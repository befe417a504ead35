/*
 * Wires the layers above the core into Stowlark and flushes the saves whenever the app lifecycle
 * asks for it. The flush registration is held in a static, so it is made once and stays for the
 * rest of the run.
 */
#include "shell/GameSystems.h"

#include <memory>

#include "core/FitmentLevelDataSystem.h"
#include "core/IStorage.h"
#include "core/ShopSystem.h"
#include "core/Stowlark.h"
#include "decoration/DecorationLayer.h"
#include "engine/app/AppLifecycle.h"
#include "play/PlayLayer.h"
#include "puzzle/PuzzleSystems.h"
#include "shell/GuideHooks.h"
#include "shell/ShellLayer.h"

namespace stowlark {

void InstallGameSystems() {
  InstallPuzzleSystems();
  // Only the factory is handed over here; the ShopSystem is made when that factory is called.
  Stowlark::SetFactory(SystemSlot::ShopSystem, [](Stowlark& s) { s.RegisterSystem<ShopSystem>(std::make_unique<ShopSystem>()); });
  FitmentLevelDataSystem::Install();
  RegisterPlayLayer();
  RegisterShellLayer();
  RegisterDecorationLayer();
  GuideHooks::Install();
  // On a phone the game may be ended in the background without a word.
  static const engine::Unregister flushSaves = engine::AppLifecycle::Flushing().Register([] {
    // With no Stowlark there is nothing to flush, and a failed flush is only logged.
    if (Stowlark::Exists() && !Stowlark::Interface().GetUtility<IStorage>().Flush())
      engine::Log::Error("saves could not be flushed");
  });
}

}  // namespace stowlark
