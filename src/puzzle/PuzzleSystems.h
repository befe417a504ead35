#pragma once

namespace stowlark {

// Installs the puzzle layer's systems (StoragePlaySystem, CuePropTimeSystem)
// in their places of Stowlark's order; call before Stowlark is first used.
void InstallPuzzleSystems();

}  // namespace stowlark
