#include "shell/GameSystems.h"

#include <memory>
#include <string>

#include "engine/platform/Preferences.h"

#include "core/Stowlark.h"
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
  // Systems of the screens (UIViewSystem, IllustratedSystem, ShopSystem,
  // decoration, GuideSystem) are installed here as their layers land.
}

}  // namespace stowlark
