#include "shell/GameSystems.h"

#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "shell/MainPanel.h"

namespace stowlark {

void InstallGameSystems() {
  InstallPuzzleSystems();
  UIViewSystem::Install();
  MainPanel::InstallEntry();
  // Systems of the screens (UIViewSystem, IllustratedSystem, ShopSystem,
  // decoration, GuideSystem) are installed here as their layers land.
}

}  // namespace stowlark
