/*
 * Registers a factory for the album system's slot; the system it builds is handed over to the
 * architecture.
 */
#include "decoration/IllustratedSystem.h"

#include <memory>

#include "core/Stowlark.h"

namespace stowlark {

void IllustratedSystem::Install() {
  Stowlark::SetFactory(SystemSlot::IllustratedSystem,
                       [](Stowlark& s) { s.RegisterSystem<IllustratedSystem>(std::make_unique<IllustratedSystem>()); });
}

}  // namespace stowlark
