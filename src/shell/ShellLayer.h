#pragma once

namespace stowlark {

// Installs the shell: its panels by name (title, main menu, get-coin, the
// advert tips, the quit confirmation), its preference keys, the advert
// routing and the dump sections of the game's state.
void RegisterShellLayer();

}  // namespace stowlark
