#pragma once

namespace stowlark {

// Installs the systems of the layers above the core in their places of
// Stowlark's order; called once at start, before Stowlark is first used.
void InstallGameSystems();

}  // namespace stowlark
