#include "shell/GameSystems.h"

#include <memory>

#include "core/FitmentLevelDataSystem.h"
#include "core/ShopSystem.h"
#include "core/Stowlark.h"
#include "play/PlayLayer.h"
#include "puzzle/PuzzleSystems.h"
#include "shell/ShellLayer.h"

namespace stowlark {

void InstallGameSystems() {
  InstallPuzzleSystems();
  Stowlark::SetFactory(SystemSlot::ShopSystem, [](Stowlark& s) { s.RegisterSystem<ShopSystem>(std::make_unique<ShopSystem>()); });
  FitmentLevelDataSystem::Install();
  RegisterPlayLayer();
  RegisterShellLayer();
  // The decoration layer and the tutorial add their Register() call here.
}

}  // namespace stowlark
