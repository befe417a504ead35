#pragma once

namespace stowlark {

// Installs the layers the game is made of (puzzle, play, shell, decoration,
// tutorial) and the order of their systems in Stowlark; called once at
// start, before Stowlark is first used.
void InstallGameLayers();

}  // namespace stowlark
