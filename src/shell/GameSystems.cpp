#include "shell/GameSystems.h"

#include <memory>
#include <string>

#include "engine/platform/Preferences.h"

#include "core/IStorage.h"
#include "core/Stowlark.h"
#include "engine/app/AppLifecycle.h"
#include "play/LevelEndPanels.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "shell/ADManager.h"
#include "shell/MainPanel.h"
#include "core/ShopSystem.h"

namespace stowlark {

void InstallGameSystems() {
  for (const char* key : {"LastPurchaseDate", "LastPurchaseDecorationDate"}) engine::Preferences::Declare(key, std::string());
  for (const char* key : {"PurchaseCount", "PurchaseDecorationCount"}) engine::Preferences::Declare(key, 0);
  InstallPuzzleSystems();
  Stowlark::SetFactory(SystemSlot::ShopSystem, [](Stowlark& s) { s.RegisterSystem<ShopSystem>(std::make_unique<ShopSystem>()); });
  ADManager::InstallAdvertRouting();
  UIViewSystem::Install();
  MainPanel::InstallEntry();
  LevelEndPanels::Install();
  // On a phone the game may be ended in the background without a word.
  static const engine::Unregister flushSaves = engine::AppLifecycle::Flushing().Register([] {
    if (Stowlark::Exists() && !Stowlark::Interface().GetUtility<IStorage>().Flush())
      engine::Log::Error("saves could not be flushed");
  });
  // Systems of the screens (UIViewSystem, IllustratedSystem, ShopSystem,
  // decoration, GuideSystem) are installed here as their layers land.
}

}  // namespace stowlark
