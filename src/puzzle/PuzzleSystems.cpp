/*
 * Registers the puzzle layer's preference defaults, then provides its two systems.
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
  // CuePropTimeSystem takes "0" as no stored closing time and then subtracts nothing from the free
  // seconds.
  engine::Preferences::Declare("lastCloseGameTime", std::string("0"));
  Stowlark::Provide<StoragePlaySystem>();
  Stowlark::Provide<CuePropTimeSystem>();
}

}  // namespace stowlark
