#include "puzzle/PuzzleSystems.h"

#include <memory>

#include "core/Stowlark.h"
#include "puzzle/CuePropTimeSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void InstallPuzzleSystems() {
  Stowlark::SetFactory(SystemSlot::StoragePlaySystem,
                       [](Stowlark& s) { s.RegisterSystem<StoragePlaySystem>(std::make_unique<StoragePlaySystem>()); });
  Stowlark::SetFactory(SystemSlot::CuePropTimeSystem,
                       [](Stowlark& s) { s.RegisterSystem<CuePropTimeSystem>(std::make_unique<CuePropTimeSystem>()); });
}

}  // namespace stowlark
