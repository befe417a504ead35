#include "shell/GameSystems.h"

#include <memory>

#include "core/Stowlark.h"
#include "play/LevelEndPanels.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "shell/ADManager.h"
#include "shell/GuideHooks.h"
#include "shell/MainPanel.h"
#include "core/ShopSystem.h"

namespace stowlark {

void InstallGameSystems() {
  InstallPuzzleSystems();
  Stowlark::SetFactory(SystemSlot::ShopSystem, [](Stowlark& s) { s.RegisterSystem<ShopSystem>(std::make_unique<ShopSystem>()); });
  ADManager::InstallAdvertRouting();
  UIViewSystem::Install();
  MainPanel::InstallEntry();
  LevelEndPanels::Install();
  GuideHooks::Install();
  // Systems of the screens (UIViewSystem, IllustratedSystem, ShopSystem,
  // decoration, GuideSystem) are installed here as their layers land.
}

}  // namespace stowlark
