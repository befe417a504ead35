/*
 * Declares the stored settings the puzzle layer reads and gives Stowlark a factory for each of its
 * two systems. The systems are created when those factories run, not here.
 */
#include "puzzle/PuzzleSystems.h"

#include <memory>
#include <string>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Preferences.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void InstallPuzzleSystems() {
  PlayerDataSystem::DeclarePreferences();
  engine::Preferences::Declare("IsNewLevel", 1);
  // CuePropTimeSystem takes the text "0" to mean that no closing time was stored.
  engine::Preferences::Declare("lastCloseGameTime", std::string("0"));
  Stowlark::SetFactory(SystemSlot::StoragePlaySystem,
                       [](Stowlark& s) { s.RegisterSystem<StoragePlaySystem>(std::make_unique<StoragePlaySystem>()); });
  Stowlark::SetFactory(SystemSlot::CuePropTimeSystem,
                       [](Stowlark& s) { s.RegisterSystem<CuePropTimeSystem>(std::make_unique<CuePropTimeSystem>()); });
}

}  // namespace stowlark
